#pragma once

#include "engine/widgets/ListView.h"
#include "engine/widgets/RadioButton.h"
#include "ui/FramedPopUp.h"

namespace zimo {

/// A grid of the built-in avatars, led by the player's social picture when there is one.
class SelectAvatar : public FramedPopUp {
public:
    static constexpr int saveButtonTag = 27;

    bool init();
    void createAvatarList(const std::string& currentAvatar);

    /// Called with the avatar value when the picker is saved with one selected.
    std::function<void(const std::string&)> onAvatarSelected;

private:
    ListView* addGrid(const Rect& area);
    void addCell(Node* row, int index);
    static void onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type);
    void onSaveButtonClicked();

    /// The avatar values, in the grid's order.
    std::vector<std::string> entries;
    RadioButtonGroup* group = nullptr;
};

} // namespace zimo
