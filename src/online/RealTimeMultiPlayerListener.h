#pragma once

#include "app/EngineNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <functional>
#include <string>

namespace zimo {

class Matching;
class Moves;
class P;
class PrivateChat;
class Room;
class Winners;

/// How the match client reaches the game scene. Each member calls the scene's operation of the same name,
/// on the engine thread.
class RealTimeMultiPlayerListener : public Ref {
public:
    using Text = const std::string&;

    // Finding a match.
    std::function<void()> searchStartedCallback;
    std::function<void()> searchFailedCallback;
    std::function<void(Text request)> requestForBotFromServerCallback;
    std::function<void(Matching*, int lobby)> onMatchingNodeChangedCallback;
    std::function<void(int searchState)> onSearchStateChangedCallback;

    // Private rooms.
    std::function<void(Text roomId)> onRoomCreatedCallback;
    std::function<void(Text roomId)> onRoomJoinedCallback;
    std::function<void(Room*)> onRoomUpdatedCallback;
    std::function<void()> onRoomJoinedFailedCallback;

    // Playing.
    std::function<void(int matchState)> onMatchStateChangedCallback;
    std::function<void(Moves*, Text turnSeconds)> onMovedCallback;
    std::function<void(Text dice, Text turnSeconds)> onDiceRollCallback;
    std::function<void(P*)> onPlayersChangedCallback;
    std::function<void(Winners*)> onWinnersChangedCallback;
    std::function<void(const ValueMap& timer)> setTurnTimerCallback;
    std::function<void()> stopTurnTimerCallback;
    std::function<void(Text seatKey)> enableBotForPlayerCallback;
    std::function<void(Text seatKey)> disableBotForPlayerCallback;
    std::function<void(Text value, Text nodeKey)> onChatReceivedCallback;
    std::function<void(bool shown)> showProgressBarCallback;

    // Ending.
    std::function<void(Winners*)> gameOverCallback;
    std::function<void()> onLeaveGameCallback;
    /// True once the player is out of the match; false while the seat is still theirs.
    std::function<void(bool left)> onExitCallback;

    // The scene has no use for these, and leaves them empty.
    std::function<void(Text)> LogCallback;
    std::function<void(bool connected)> showSnackBarCallback;
    std::function<void(PrivateChat*, Text, Text, bool)> onPMReceivedCallback;
};

} // namespace zimo
