/*
 * Shows avatar values as a grid of radio buttons and reports the chosen one on save. One index
 * ties everything together: the position in entries is also the cell's tag, its order in the radio
 * group and, divided by the column count, its row. createAvatarList therefore fills entries and
 * makes the group before the grid is built.
 */
#include "screens/profile/SelectAvatar.h"

#include "app/Constants.h"
#include "app/FacebookHandler.h"
#include "screens/profile/ProfileParts.h"
#include "ui/CustomImageDownloader.h"
#include "ui/UserUtility.h"
#include "ui/Utility.h"

namespace zimo {
namespace {

constexpr int columns = 4;
constexpr auto tickPicture = "green_tick.png", tickName = "selector";

std::vector<std::string> avatarsOnOffer(const std::string& current) {
    std::vector<std::string> values;
    // A social picture already in use is listed as it stands, so that the search for the current
    // avatar finds it. The else keeps a logged-in player from getting a second social entry.
    if (UserUtility::isFbImage(current))
        values.push_back(current);
    else if (FacebookHandler::isAlreadyLoginToFaceBook())
        values.push_back(socialAvatarPrefix + FacebookHandler::getInstance()->getFbID());
    for (int number = 1; number <= builtInAvatarCount; ++number)
        values.push_back(std::to_string(number));
    return values;
}

} // namespace

bool SelectAvatar::init() {
    return initWithColor({24, 34, 45, 100});
}

void SelectAvatar::createAvatarList(const std::string& currentAvatar) {
    entries = avatarsOnOffer(currentAvatar);
    openPanel({.size = winSize().scaled(0.6f, 0.5f), .maxWidth = visibleRect().size.width - 50});
    addCloseButton();
    addTitle(trUpper("avtarSelectorTitle"));

    const Size size = panel->getContentSize();
    const Rect area =
        addWell(panel, {.size = size.scaled(0.87f, 0.7f), .at = size.at(0.5f, 0.55f)})->getBoundingBox();
    group = addChild(make<RadioButtonGroup>());
    ListView* grid = addGrid(area);

    // Avatar "7" has index 6, or 7 behind a social picture; both give row 1. An avatar not in the
    // list gives a negative index.
    const int current = Utility::getIndexOfElementInVector(entries, currentAvatar);
    group->setSelectedButton(current);
    // Shows the first tick directly, without counting on the group to report a selection made by
    // code.
    onChangedRadioButtonSelect(group->getRadioButton(current), RadioButton::EventType::Selected);
    grid->centreOnItem(current / columns);

    // With a panel 400 high and a well of 280, the button is at 120 / 4 + 13 = 43.
    addSaveButton(panel, {size.width / 2, (size.height - area.size.height) / 4 + 13}, [this] {
        onSaveButtonClicked();
    })->setTag(saveButtonTag);
}

ListView* SelectAvatar::addGrid(const Rect& area) {
    auto* list = make<ListView>(area.size * 0.98f);
    place(panel, list, {.at = area.centre()});
    list->setBounceEnabled(true);
    list->setItemsMargin(5);
    list->setScrollBar({.width = 6, .fromCorner = {0, 7}, .color = colors::black.withAlpha(100)});

    const float width = list->getContentSize().width;
    for (int index = 0; index < std::ssize(entries); ++index) {
        // Every fourth entry starts a row, which must be in the list before its cells. Ten entries
        // give rows at 0, 4 and 8, the last with two cells. A row is a quarter of its width high,
        // so each cell has a square.
        if (index % columns == 0)
            list->pushBackItem(make<Layout>(Size{width, width / columns}));
        addCell(list->getItems().back(), index);
    }
    return list;
}

void SelectAvatar::addCell(Node* row, int index) {
    auto* cell = make<RadioButton>(tickPicture);
    // Index 5 is in column 1, so its centre is at 1.5 / 4 = 0.375 of the row's width.
    place(row, cell,
          {.at = at(row, (static_cast<float>(index % columns) + 0.5f) / columns, 0.5f), .tag = index});
    scaleToHeight(cell, 0.95f * row->getContentSize().height);
    cell->setSelectionListener(onChangedRadioButtonSelect);
    group->addRadioButton(cell);

    // A cell without a picture is still kept, or later indices would no longer match entries.
    if (auto* picture = CustomImageDownloader::createAvatar(entries[index])) {
        place(cell, picture, {.at = centreOf(cell)});
        // Uses the cell's own height, since the child also takes on the cell's scale.
        scaleToHeight(picture, cell->getContentSize().height);
    }
    Sprite* tick = addSprite(cell, tickPicture, {.at = centreOf(cell)});
    tick->setName(tickName);
    tick->setVisible(false);
}

void SelectAvatar::onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type) {
    // The button is null when the group has none at the current avatar's index.
    if (button)
        button->getChildByName(tickName)->setVisible(type == RadioButton::EventType::Selected);
}

void SelectAvatar::onSaveButtonClicked() {
    // With nothing selected the picker just closes.
    if (const int index = group->getSelectedButtonIndex(); index >= 0 && onAvatarSelected)
        onAvatarSelected(entries[index]);
    close();
}

} // namespace zimo
