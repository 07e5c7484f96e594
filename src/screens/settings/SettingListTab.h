#pragma once

#include "engine/widgets/Layout.h"
#include "ui/CustomButton.h"

namespace zimo {

class Setting;

/// A row of the settings: a name and a switch. A tap anywhere on the row flips it.
class SettingListTab : public Layout {
public:
    /// The properties.
    static constexpr int soundRow = 0, musicRow = 1;

    static SettingListTab* create(Size size) { return make<SettingListTab>(size); }
    bool init(Size size);

    void setPropertyOfTab(int rowProperty);
    /// Adds the switch, in the state that is stored for the row's property.
    void addControlSwitch();

    /// A closed row has no height and shows nothing.
    void showTab(bool open);

    void setSettingRef(Setting* popup) { setting = popup; }
    bool getIsTabOpen() const { return tabOpen; }
    void setIsTabOpen(bool open) { tabOpen = open; }
    Label* getButtonLabel() const { return label; }
    void setButtonLabel(Label* value) { label = value; }
    CustomButton* getButtonSprite() const { return rowButton; }
    void setButtonSprite(CustomButton* value) { rowButton = value; }
    Sprite* getSwitchButton() const { return switchPicture; }
    void setSwitchButton(Sprite* value) { switchPicture = value; }

private:
    void onButtonTouchListner(TouchEventType type);
    void setToggleStatus();

    int property = -1;
    Setting* setting = nullptr;
    bool tabOpen = true;
    bool switchedOn = true;
    Label* label = nullptr;
    CustomButton* rowButton = nullptr;
    Sprite* switchPicture = nullptr;
};

} // namespace zimo
