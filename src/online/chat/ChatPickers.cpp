/*
 * Builds the two panels from which a player sends a chat message: one with lists of canned
 * messages and emoji, one with a line for typing. Both call the shared open first, which creates
 * the box and its arrow above the seat, and then fill that box. A tap on an entry or on the send
 * button ends in ChatPicker::send, which closes the panel and passes the value to onSend.
 */
#include "online/chat/ChatPickers.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ListView.h"
#include "online/chat/ChatMessage.h"
#include "ui/CustomButton.h"
#include "ui/LanguageManager.h"
#include "ui/Makers.h"

#include <array>

namespace zimo {

namespace {

// In the order shown, five rows of three. Messages 10 and 16 are not offered, though readChatValue
// still understands them.
constexpr std::array offeredMessages{9, 3, 4, 5, 6, 7, 8, 2, 17, 11, 12, 13, 14, 15, 1};

// The number of cells should be a multiple of the columns, because addGrid fills each row to its
// end. With 16 cells in 3 columns, addCell would also be asked for cells 16 and 17.
struct Grid {
    int cells;
    int columns;
    float rowHeight;
};

/// A scrolling list of rows. `addCell` gets each row, the number of the cell from 0, and its centre.
void addGrid(Node* parent, const Placement& placement, const Grid& grid,
             const std::function<void(Node* row, int cell, Vec2 centre)>& addCell) {
    auto* list = make<ListView>(placement.size);
    place(parent, list, placement);
    list->setScrollBar({.enabled = false});
    list->setItemsMargin(10);
    for (int first = 0; first < grid.cells; first += grid.columns) {
        auto* row = make<Layout>(Size{placement.size.width, grid.rowHeight});
        // The half puts the centre in the middle of its column: with three columns, at 1/6, 3/6
        // and 5/6 of the row's width.
        for (int column = 0; column < grid.columns; ++column)
            addCell(row, first + column, at(row, (column + 0.5f) / grid.columns, 0.5f));
        list->pushBackItem(row);
    }
}

} // namespace

// Has to run before anything is added to the panel, since the contents are placed in box and
// measured by its size.
void ChatPicker::open(std::string_view picture, Size size, Vec2 seatCentre) {
    setName(nodeName);
    setSwallowTouchEnabled(false);
    onDismiss = [this] { removeFromParent(); };

    // The box is placed from this corner as well, 18 below it, so the two stay joined wherever the
    // seat is. Across the screen the box is centred and does not follow the seat.
    const Vec2 arrowCorner = seatCentre + Vec2{30, 90};
    addSprite(this, "info_arrow.png", {.at = arrowCorner, .anchor = anchor::topRight})->setFlippedY(true);
    box = addNineSlice(
        this, picture,
        {.size = size, .at = {visibleRect().centre().x, arrowCorner.y - 18}, .anchor = anchor::bottom});
    // Tokens that lie under the box take no taps.
    box->setTouchListener(
        {.onBegan = [this](const Touch& touch) { return box->containsWorldPoint(touch.location); }});
}

void ChatPicker::send(const std::string& value) {
    removeFromParent();
    onSend(value);
}

bool EmojiPicker::init(Vec2 seatCentre) {
    open("info_border.png", visibleRect().size.scaled(0.95f, 0.5f), seatCentre);
    MsgLstView();
    emojisLstView();
    return true;
}

void EmojiPicker::MsgLstView() {
    // Both lists meet at 0.45 of the box's height. This one reaches up from there to 0.95, and the
    // emoji reach down to 0.05.
    const Placement upperHalf{.size = box->getContentSize().scaled(0.95f, 0.5f),
                              .at = at(box, 0.5f, 0.45f),
                              .anchor = anchor::bottom};
    const Grid grid{.cells = offeredMessages.size(), .columns = 3, .rowHeight = 42};
    // Taking 10 off leaves a gap between neighbours: in a list 600 wide, each button gets 190 of
    // its 200.
    const Size buttonSize{upperHalf.size.width / grid.columns - 10, grid.rowHeight};
    addGrid(box, upperHalf, grid, [&](Node* row, int cell, Vec2 centre) {
        // The caption is read back from the value to be sent, so the button shows the same text
        // that this device would show on receiving it.
        const std::string value = cannedChatValue(offeredMessages[cell]);
        addButton(row, "coin_box.png", {.size = buttonSize, .at = centre},
                  {.text = readChatValue(value).text, .size = 23, .at = anchor::centre},
                  [=, this] { send(value); });
    });
}

void EmojiPicker::emojisLstView() {
    const Placement lowerHalf{
        .size = box->getContentSize().scaled(0.97f, 0.4f), .at = at(box, 0.5f, 0.45f), .anchor = anchor::top};
    addGrid(box, lowerHalf, {.cells = emojiCount, .columns = 4, .rowHeight = 70},
            [&](Node* row, int cell, Vec2 centre) {
                // Cells count from 0 and emoji from 1. Cell 0 therefore sends "21" and shows
                // emoji_1.png.
                const std::string value = emojiChatValue(cell + 1);
                addButton(row, readChatValue(value).picture, {.at = centre, .scale = 0.65f},
                          [=, this] { send(value); });
            });
}

bool TextPicker::init(Vec2 seatCentre) {
    const Size size = visibleRect().size.scaled(0.75f, 0.2f);
    open("info_border1.png", size, seatCentre);

    // The line starts 20 from the left edge and is 30 narrower than the box, which leaves 10 free
    // on the right.
    const Size lineSize{size.width - 30, 0.3f * size.height};
    auto* line = make<EditBox>(lineSize, Font{.name = "Arial", .size = 30, .system = true}, "msgrect.png");
    place(box, line, {.at = {20, size.height / 2}, .anchor = anchor::left});
    line->setFontColor(colors::white);
    line->setTextAlignment(HAlign::Left);
    // The same limit that readChatValue cuts to, so what can be typed here is not shortened on
    // arrival.
    line->setMaxLength(maxChatCharacters);
    line->setPlaceHolder(" ");

    addButton(box, "softgreen.png",
              {.size = {0.35f * winSize().width, 95}, .at = size.at(0.5f, 0.2f), .scale = 0.4f},
              {.text = trUpper("send"), .size = 45, .color = palette::onGreen},
              [=, this] { send(line->getText()); });
    return true;
}

} // namespace zimo
