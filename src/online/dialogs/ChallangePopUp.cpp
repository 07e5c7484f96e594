/*
 * Lays out a panel in two halves, one to create a room and one to join by a typed id, and passes
 * each tap to the callback that its opener has set. showChallangePopUp has to run first: it makes
 * roomIdBox, which onJoinClicked reads.
 */
#include "online/dialogs/ChallangePopUp.h"

#include "engine/widgets/EditBox.h"
#include "ui/CommonGameUtils.h"
#include "ui/Toast.h"

#include <cmath>

namespace zimo {

void ChallangePopUp::showChallangePopUp() {
    openDialog("Play With Friends", 0.75f);
    addCloseButton();
    const Size size = panel->getContentSize();

    float top = size.height - 85;
    descriptionLabel = addLine("Create a Room And Share RoomId With Friends", 34, top);
    addGreenButton("Create Room", {}, top - 30, [this] { onCreateClicked(); });

    // The lower half starts from a fraction of the panel's height, so the upper half's text does
    // not shift it.
    top = 0.52f * size.height;
    addLine("Enter Room Id And Join", 34, top);
    auto* roomIdField = addNineSlice(
        panel, "textBG.png",
        {.size = {0.72f * size.width, 108}, .at = {size.width / 2, top - 25}, .anchor = anchor::top});
    initializeTextField(roomIdField);
    addGreenButton("Join Room", {}, roomIdField->getBoundingBox().bottom() - 40, [this] { onJoinClicked(); });
}

void ChallangePopUp::initializeTextField(Node* holder) {
    const Size size = holder->getContentSize();
    // Sizes follow the holder's height, cut to whole numbers: 108 gives 32 for the typed text and
    // 48 for the placeholder.
    roomIdBox = make<EditBox>(size.scaled(0.9f, 1), Font{gameFont, std::trunc(0.3f * size.height)});
    roomIdBox->setTextAlignment(HAlign::Centre);
    roomIdBox->setFontColor(colors::black);
    roomIdBox->setPlaceHolder("ENTER ROOM ID");
    roomIdBox->setPlaceholderFontSize(std::trunc(0.45f * size.height));
    roomIdBox->setDigitsOnly(true);
    roomIdBox->setMaxLength(CommonGameUtils::maxRoomIdDigits);
    place(holder, roomIdBox, {.at = size.centre(), .z = 1});
}

void ChallangePopUp::onCreateClicked() {
    if (onCreateRoom)
        onCreateRoom();
    close();
}

void ChallangePopUp::onJoinClicked() {
    const std::string roomId = roomIdBox->getText();
    if (roomId.empty())
        Toast::showToast("Please enter RoomId and Press Join");
    else if (onJoinRoom)
        onJoinRoom(roomId);
}

} // namespace zimo
