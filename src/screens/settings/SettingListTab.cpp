/*
 * Shows a named switch and applies each flip at once. A row is built in steps: init makes the
 * button and an empty label, setPropertyOfTab says which setting the row stands for, and
 * addControlSwitch loads and draws the state.
 */
#include "screens/settings/SettingListTab.h"

#include "ui/Makers.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"

namespace zimo {

bool SettingListTab::init(Size size) {
    setContentSize(size);
    rowButton = addButton(this, {}, {.size = size, .at = size.centre()}, {});
    rowButton->setTouchEventListener([this](Widget*, TouchEventType type) { onButtonTouchListner(type); });
    label = addLabel(
        this, "", {.size = 40, .color = palette::ink, .at = size.at(0.45f, 0.55f), .anchor = anchor::right});
    return true;
}

void SettingListTab::setPropertyOfTab(int rowProperty) {
    property = rowProperty;
    rowButton->setTag(property);
    label->setString(property == soundRow ? "Sound" : property == musicRow ? "Music" : "");
}

void SettingListTab::addControlSwitch() {
    switchPicture = addSprite(rowButton, "toggleon.png",
                              {.at = at(this, 0.55f, 0.5f), .anchor = anchor::left, .scale = 0.8f});
    if (property == soundRow)
        switchedOn = Storage::isSound();
    else if (property == musicRow)
        switchedOn = Storage::isMusic();
    // Besides drawing the loaded state, this hands it straight back to Storage or SoundHandler, as
    // a tap would.
    setToggleStatus();
}

void SettingListTab::onButtonTouchListner(TouchEventType type) {
    // A tap does nothing until the switch exists and the property is one of the two known ones.
    if (type != TouchEventType::Ended || !switchPicture || (property != soundRow && property != musicRow))
        return;
    switchedOn = !switchedOn;
    setToggleStatus();
}

void SettingListTab::setToggleStatus() {
    switchPicture->setTexture(switchedOn ? "toggleon.png" : "toggleoff.png");
    if (property == soundRow)
        Storage::setSound(switchedOn);
    else if (property == musicRow)
        SoundHandler::toggleMusic(switchedOn);
}

void SettingListTab::showTab(bool open) {
    tabOpen = open;
    // The height comes from the button, which keeps its full size, so a row closed to height 0 can
    // open again.
    setContentSize(rowButton->getContentSize().scaled(1, open ? 1 : 0));
    label->setVisible(open);
    rowButton->setVisible(open);
}

} // namespace zimo
