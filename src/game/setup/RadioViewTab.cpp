#include "game/setup/RadioViewTab.h"

#include "game/board/TokensInfo.h"
#include "game/setup/TokenSelectionScreen.h"
#include "records/User.h"
#include "ui/Makers.h"
#include "ui/Storage.h"

namespace zimo {

namespace {

constexpr auto selectorName = "selector";
constexpr std::size_t maxNameLength = 15;
constexpr float namePadding = 12;

struct Identity {
    std::string name;
    std::string avatar;
};

Identity defaultIdentity(int seatIndex, GameMode mode) {
    if (seatIndex == 0) {
        const User* user = Storage::getUser();
        return user ? Identity{user->getN(), user->getA()} : Identity{tr("defaultName_P1"), "avatar_1.png"};
    }
    if (mode == COMPUTER_MODE)
        return {tr("robo_" + std::to_string(seatIndex)), "avatar_robot.png"};
    const std::array storedNames{Storage::getP2Name, Storage::getP3Name, Storage::getP4Name};
    return {storedNames[seatIndex - 1](), "avatar_" + std::to_string(seatIndex + 1) + ".png"};
}

} // namespace

void addSelector(RadioButton* button, float scale) {
    Sprite* ring =
        addSprite(button, "token_selector.png", {.at = centreOf(button) - Vec2{0, 2}, .scale = scale});
    ring->setName(selectorName);
    ring->setVisible(false);
}

void showSelector(RadioButton* button, bool shown) {
    button->getChildByName(selectorName)->setVisible(shown);
}

bool RadioViewTab::init(Size size, TokenSelectionScreen* screen) {
    owner = screen;
    setContentSize(size);
    setAnchorPoint(anchor::centre);
    colorGroup = addChild(make<RadioButtonGroup>());

    constexpr float buttonScale = 0.5f;
    float buttonWidth = 0;
    for (int index = 0; index < std::ssize(buttonColors); ++index) {
        auto* button = make<RadioButton>(tokenPicture(buttonColors[index]));
        buttonWidth = buttonScale * button->getContentSize().width;
        place(this, button,
              {.at = {24 + 1.1f * buttonWidth * index, size.height / 2},
               .anchor = anchor::left,
               .scale = buttonScale,
               .tag = index});
        addSelector(button, 0.9f);
        colorGroup->addRadioButton(button);
        button->setSelectionListener([this](RadioButton* sender, RadioButton::EventType type) {
            onChangedRadioButtonSelect(sender, type);
        });
    }

    initializeTextField(addNineSlice(this, "player_nameBG.png",
                                     {.size = {size.width - 5.5f * buttonWidth, 0.6f * size.height},
                                      .at = {size.width - 0.55f * buttonWidth, size.height / 2},
                                      .anchor = anchor::right}));
    return true;
}

void RadioViewTab::initializeTextField(Node* field) {
    const Size size = field->getContentSize();
    nameBox = make<EditBox>(Size{size.width - 2 * namePadding, size.height}, Font{gameFont, 25});
    place(field, nameBox, {.at = centreOf(field), .z = 1});
    nameBox->setFontColor(colors::white);
    nameBox->setPlaceholderFontColor(colors::transparent);
    nameBox->setMaxLength(maxNameLength);
    nameBox->setDelegate(this);
}

void RadioViewTab::setPlayerName(int seatIndex) {
    const Identity identity = defaultIdentity(seatIndex, owner->getGameMode());
    nameBox->setPlaceHolder(identity.name);
    nameBox->setText(identity.name);
    avatar = identity.avatar;
}

void RadioViewTab::editBoxReturn(EditBox* box) {
    if (box->getText().empty())
        box->setText(box->getPlaceHolder());
}

void RadioViewTab::onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type) {
    const bool selected = type == RadioButton::EventType::Selected;
    showSelector(button, selected);
    if (selected)
        owner->changeTokenSelection(getTag(), button->getTag());
}

void RadioViewTab::changeRadioButtonSelect(int colorIndex) {
    colorGroup->setSelectedButton(colorIndex);
    showSelector(colorGroup->getRadioButton(colorIndex), true);
}

PlayerColor RadioViewTab::getTokenColor() const {
    return buttonColors[std::max(colorGroup->getSelectedButtonIndex(), 0)];
}

} // namespace zimo
