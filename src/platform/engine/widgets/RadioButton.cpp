/*
 * Selects buttons by tap and keeps a group's choice in the buttons' own flags. The group holds
 * references to its buttons, while they point back without owning it.
 */
#include "engine/widgets/RadioButton.h"

#include <algorithm>

namespace engine {

RadioButton::RadioButton(std::string_view file) {
    loadTextures(file, {}, {});
}

void RadioButton::onTapped(const Touch&) {
    if (selected)
        return;
    // The group makes the button that loses the selection report first; this one reports after it.
    if (group)
        group->select(this);
    selected = true;
    reportSelection(EventType::Selected);
}

void RadioButton::reportSelection(EventType type) {
    if (const Listener listener = selectionListener)
        listener(this, type);
}

RadioButtonGroup::~RadioButtonGroup() {
    // A button can outlive the group and must not keep a dangling pointer.
    for (RadioButton* button : buttons)
        button->group = nullptr;
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
    if (!button || button->group)
        return;
    button->group = this;
    // Read before the button is added, so only the first one starts selected; no listener is
    // called.
    button->selected = buttons.empty();
    buttons.emplace_back(button);
}

RadioButton* RadioButtonGroup::getRadioButton(int index) const {
    return index >= 0 && index < std::ssize(buttons) ? buttons[index].get() : nullptr;
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    const auto found =
        std::ranges::find_if(buttons, [](const RadioButton* button) { return button->selected; });
    return found != buttons.end() ? static_cast<int>(found - buttons.begin()) : -1;
}

void RadioButtonGroup::select(RadioButton* button) {
    RadioButton* previous = getRadioButton(getSelectedButtonIndex());
    if (previous == button)
        return;
    // Set before the other button reports, so its listener already finds the new selection.
    if (button)
        button->selected = true;
    if (previous) {
        previous->selected = false;
        previous->reportSelection(RadioButton::EventType::Unselected);
    }
}

} // namespace engine
