#pragma once

#include "engine/core/CustomEvents.h"
#include "online/dialogs/RoomDialog.h"

namespace zimo {

/// The dialog of a private room that has not started. The back key passes through to the game beneath.
class StartChallangePopup : public RoomDialog {
public:
    static constexpr int popUpTag = 19;

    StartChallangePopup();

    /// For the room's creator: its id, the share buttons, and a start button that wakes when the room is
    /// full. `room` holds "roomId" and "betRoomId".
    void showStartChallangePopup(const ValueMap& room);
    /// For a player who has joined. It stays until its owner removes it.
    void showWaitToStartChallange(const ValueMap& room);

    /// Builds the invite link and hands the invitation to the host. `share` also holds "shareOn".
    static void shareDynamicLinkWithRoomId(const ValueMap& share);

    void onKeyReleased(KeyCode, Event&) override {}
    /// The close button only asks: the dialog stays until the room is left.
    void onBackPressed() override;

    std::function<void()> onStartGame;
    std::function<void()> onLeaveRequested;

private:
    void addShareButtons(const ValueMap& room, float top);
    void onStartClicked();

    Subscription roomFullListener;
};

} // namespace zimo
