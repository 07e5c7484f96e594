#pragma once

#include "engine/widgets/ListView.h"
#include "ui/CustomLayerColor.h"

namespace zimo {

/// A drop-down list of every country. A tap on one, a touch elsewhere and the back key remove it.
class SelectCountry : public CustomLayerColor {
public:
    /// `topLeft` is in world coordinates.
    void createCountryList(Size size, Vec2 topLeft);

    /// The code at that index of the country table; -1 counts as 0, and any other that names none is empty.
    static std::string selectedCountryByUser(int index);

    void onBackPressed() override { destroyInstance(); }
    void onTouchEnded(const Touch& touch) override;
    void onKeyReleased(KeyCode key, Event& event) override;

    /// Called once at most, with the country's code.
    std::function<void(const std::string&)> onCountrySelected;

private:
    void selectedItemEvent(const Widget* row, ListView::SelectionEvent event);
    void onSelectingCountry(int index);

    Node* dropDown = nullptr;
};

} // namespace zimo
