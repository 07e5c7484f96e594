#pragma once

#include "app/Constants.h"
#include "online/RealTimeMultiPlayerListener.h"
#include "records/BetRoom.h"
#include "records/Moves.h"

#include <optional>

namespace zimo {

/// The game that the home menu asked for.
struct OnlineStart {
    int playerCount = 2;
    int selectedBetRoomId = 1;
    RefPtr<BetRoom> selectedBetRoom;
    bool isChallengeMode = false; ///< A private room.
    int challengeAction = createRoomAction;
    std::string matchId; ///< The match to return to, if any.
};

/// The turn that the scene shows.
struct OnlineTurn {
    RefPtr<Moves> accepted; ///< The last record that the server accepted, without this device's changes.
    float seconds = 15;     ///< The length of the timer ring.
    bool acting = false;    ///< Whether it was this device's to play when it was last shown.
};

/// What a game scene keeps for an online game.
struct OnlineSession {
    enum class Stage { InRoom = 0, Searching = 1, Playing = 4 };

    RefPtr<RealTimeMultiPlayerListener> listenerRecord;
    OnlineStart start;
    Stage stage = Stage::InRoom;
    OnlineTurn turn;
    bool awaitingFirstMove = true;
    bool catchingUp = false;                 ///< From a reconnection until the move record has come again.
    bool takeBackPending = false;            ///< The user asked for the seat back during its own turn.
    std::optional<std::int64_t> gamesPlayed; ///< With this one, once it is counted.
    bool gameOverDataSent = false;
    std::string typedText; ///< The last that was sent from the chat's line.

    /// In a room or searching: the search's countdown may act.
    bool isBeforePlay() const { return stage <= Stage::Searching; }
};

} // namespace zimo
