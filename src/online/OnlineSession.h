#pragma once

#include "online/RealTimeMultiPlayerListener.h"
#include "records/BetRoom.h"
#include "records/Moves.h"

#include <vector>

namespace zimo {

/// The game that the home menu asked for.
struct OnlineStart {
    static constexpr int createRoom = 0, joinRoom = 1;

    int playerCount = 2;
    int selectedBetRoomId = 1;
    RefPtr<BetRoom> selectedBetRoom;
    bool isChallengeMode = false; ///< A private room.
    int challengeAction = createRoom;
    std::string matchId; ///< The match to return to, if any.
};

/// Where this device stands with the present move count. It plays one roll and one move for each,
/// however often it is told to play.
struct OnlineTurn {
    enum class Step {
        AwaitingRoll,
        Rolled,      ///< Rolled here; the server has not confirmed it.
        RollKnown,   ///< The server holds the roll.
        Offered,     ///< The seat's panel is choosing a move.
        MoveWritten, ///< The server has not confirmed it.
    };

    Step step = Step::AwaitingRoll;
    bool acting = false;    ///< Whether the seat was this device's to play when the turn was last shown.
    std::vector<int> faces; ///< The accepted rolls since the seat got the dice.
    RefPtr<Moves> accepted; ///< The record that the server accepted last.
    float seconds = 15;     ///< The length of the timer ring.
};

/// What a game scene keeps for an online game.
struct OnlineSession {
    enum class Stage { InRoom, Searching, Playing, Leaving };

    RefPtr<RealTimeMultiPlayerListener> listenerRecord;
    OnlineStart start;
    Stage stage = Stage::InRoom;
    OnlineTurn turn;
    bool awaitingFirstMove = true;
    bool takeBackPending = false; ///< The user asked for the seat back during its own turn.
    bool gameOverDataSent = false;
    std::string typedText;
};

} // namespace zimo
