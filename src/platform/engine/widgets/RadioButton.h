#pragma once

#include "engine/widgets/Button.h"

namespace engine {

class RadioButtonGroup;

/// A button that a tap selects. It shows one picture in every state; its listener marks the selection.
class RadioButton : public Button {
public:
    enum class EventType { Selected, Unselected };
    using Listener = std::function<void(RadioButton* sender, EventType)>;

    explicit RadioButton(std::string_view file);

    void setSelectionListener(Listener listener) { selectionListener = std::move(listener); }

protected:
    void onTapped(const Touch& touch) override;

private:
    friend class RadioButtonGroup;
    void reportSelection(EventType type);

    Listener selectionListener;
    RadioButtonGroup* group = nullptr;
    bool selected = false;
};

/// Keeps at most one of its buttons selected; at first that is the first one added. After a tap, the button
/// that gains the selection and the one that loses it both report. The buttons may have any parent.
class RadioButtonGroup : public Node {
public:
    ~RadioButtonGroup() override;

    void addRadioButton(RadioButton* button);
    /// Null for an index that names none.
    RadioButton* getRadioButton(int index) const;
    /// -1 when none is selected.
    int getSelectedButtonIndex() const;
    /// Only the button that loses the selection reports. An index that names none selects none.
    void setSelectedButton(int index) { select(getRadioButton(index)); }

private:
    friend class RadioButton;
    void select(RadioButton* button);

    std::vector<RefPtr<RadioButton>> buttons;
};

} // namespace engine
