/*
 * Shows a private room's creator the id, two ways to share it and a start button, and shows a
 * player who has joined a notice to wait. One of the two show methods fills the dialog. Starting
 * and leaving are only reported through callbacks. Sharing runs apart from the dialog: it asks the
 * backend for a link, waits under a loader, and then passes a text with the link and the room id
 * to the host.
 */
#include "online/dialogs/StartChallangePopup.h"

#include "app/Constants.h"
#include "backend/Fire_Base.h"
#include "engine/system/Bridge.h"
#include "ui/Toast.h"

namespace zimo {
namespace {

constexpr auto shareOnKey = "shareOn";

std::string textOf(const ValueMap& map, std::string_view key) {
    return Value(map)[key].asString();
}

void sendInvitation(const std::string& link, const ValueMap& share) {
    const std::string text = "Hey!! click the link to play with friend--\n" + link + "\nOr Enter RoomId--" +
                             textOf(share, startKeys::roomId) + "--And press Join Game";
    // The "link" entry carries the whole invitation text, not just the address.
    bridge::sendMessage(
        "shareDynamicLinkWithRoomId",
        ValueMap{{"link", text}, {shareOnKey, textOf(share, shareOnKey)}, {"title", "Zimo Classic"}});
}

} // namespace

StartChallangePopup::StartChallangePopup() {
    setTag(popUpTag);
    setCancelable(false);
}

void StartChallangePopup::showStartChallangePopup(const ValueMap& room) {
    openDialog("Share RoomId", 0.6f);
    addCloseButton();
    // `top` runs down the panel: each addLine moves it to that line's lower edge, and the 40s are
    // the gaps between.
    float top = panel->getContentSize().height - 70;
    descriptionLabel = addLine(" RoomId", 40, top);
    top -= 40;
    addLine(textOf(room, startKeys::roomId), 50, top, palette::onGreen);
    top -= 40;
    addShareButtons(room, top);

    // This button hangs from a fixed height of 125, independent of the running `top`.
    auto* startButton = addGreenButton("StartGame", {.width = 0.43f, .titleSize = 40, .scale = 0.9f}, 125,
                                       [this] { onStartClicked(); });
    // Set before listening, so that the event is what enables the button. The subscription is kept
    // in a member because the handler uses this dialog's button.
    startButton->setEnabled(false);
    roomFullListener =
        listenForEvent(events::roomIsFull, [startButton](const Value&) { startButton->setEnabled(true); });
}

void StartChallangePopup::addShareButtons(const ValueMap& room, float top) {
    const auto addShareButton = [&](const char* file, float side, const char* shareOn) {
        // Each button keeps its own copy of the room with its own "shareOn", since the tap comes
        // long after this method has returned.
        ValueMap share = room;
        share[shareOnKey] = shareOn;
        auto* button = addButton(panel, file, {.anchor = anchor::top, .scale = 0.6f, .pressFactor = 1.1f},
                                 [share] { shareDynamicLinkWithRoomId(share); });
        // Moves the button by half its own width, left for -1 and right for 1. That width is known
        // only once the button is made.
        button->setPosition(centreOf(panel).x + side * centreOf(button).x, top);
    };
    addShareButton("generic.png", -1, "shareLinkOnGeneric");
    addShareButton("whatsapp.png", 1, "shareLinkOnWhatsApp");
}

void StartChallangePopup::onStartClicked() {
    // onStartGame may drop the last other reference to this dialog; this one keeps it alive until
    // close() has run.
    const RefPtr<Node> self = this;
    if (onStartGame)
        onStartGame();
    close();
}

void StartChallangePopup::onBackPressed() {
    // There is no close() here: whoever handles the request decides when the dialog goes.
    if (onLeaveRequested)
        onLeaveRequested();
}

void StartChallangePopup::showWaitToStartChallange(const ValueMap&) {
    openDialog("Room Joined", 0.4f);
    addCloseButton();
    float top = centreOf(panel).y + 15;
    descriptionLabel = addLine(" Wait for Match To Start", 34, top);
}

void StartChallangePopup::shareDynamicLinkWithRoomId(const ValueMap& share) {
    // The answer counts while its loader is up, whether or not the dialog still is.
    const auto waiting = std::make_shared<bool>(true);
    // Tells whether an answer still counts, and clears the flag in the same step. A second answer
    // finds it false, so it neither removes a loader nor acts.
    const auto endWait = [waiting] {
        if (*waiting)
            removeProgressLoader();
        return std::exchange(*waiting, false);
    };
    // The loader's own callback clears the same flag, so an answer that comes after it is dropped.
    showProgressLoader(tr("connecting"), false, [waiting] { *waiting = false; });

    Fire_Base* backend = Fire_Base::getInstance();
    // Both handlers are set before the request goes out, so that an early answer finds them. They
    // replace those of an earlier share.
    backend->onDynamicLinkCreated = onEngineThread([endWait, share](const std::string& link) {
        if (endWait())
            sendInvitation(link, share);
    });
    backend->onDynamicLinkFailed = onEngineThread([endWait] {
        if (endWait())
            Toast::showToast("Sharing Failed..");
    });
    backend->createDynamicLinkWithRoomId(share);
}

} // namespace zimo
