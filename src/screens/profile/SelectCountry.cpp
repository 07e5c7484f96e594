/*
 * Lists the country names in a drop-down and turns the tapped row into a country code. Each row
 * carries its index as its tag, and that index is looked up in the table of codes, so names and
 * codes must stay in the same order. A choice, a touch outside the list and the back key all end
 * in onBackPressed.
 */
#include "screens/profile/SelectCountry.h"

#include "engine/core/Log.h"
#include "ui/Makers.h"
#include "ui/UserUtility.h"

namespace zimo {

void SelectCountry::createCountryList(Size size, Vec2 topLeft) {
    auto* list = make<ListView>(size);
    dropDown = list;
    // The caller gives a world position, while a child is placed in this layer's own space.
    place(this, list, {.at = convertToNodeSpace(topLeft), .anchor = anchor::topLeft});
    list->setBackgroundColor({33, 34, 75});
    list->setBounceEnabled(true);
    list->setItemsMargin(3);
    list->setScrollBar({.width = 5, .color = colors::white.withAlpha(150)});
    list->setSelectionListener(
        [this](Widget* row, ListView::SelectionEvent event) { selectedItemEvent(row, event); });

    // With a box, a name is not laid out until its row comes into view.
    const Size rowSize = size.scaled(1, 0.12f);
    const LabelOptions style{.size = 20,
                             .at = rowSize.at(0.03f, 0.5f),
                             .anchor = anchor::left,
                             .box = rowSize.scaled(0.9f, 1),
                             .align = HAlign::Left};
    int index = 0;
    for (const std::string& name : UserUtility::getInstance()->getCountryNames()) {
        auto* row = make<Layout>(rowSize);
        row->setTouchEnabled(true);
        row->setTag(index++);
        addLabel(row, name, style);
        list->pushBackItem(row);
    }
}

void SelectCountry::selectedItemEvent(const Widget* row, ListView::SelectionEvent event) {
    // A selection reports its start first; acting on it would choose a country before the tap is
    // complete.
    if (event == ListView::SelectionEvent::Start)
        log("select child start index = %d", row->getTag());
    else
        onSelectingCountry(row->getTag());
}

std::string SelectCountry::selectedCountryByUser(int index) {
    const std::vector<std::string>& codes = UserUtility::getInstance()->getCountryCodes();
    // Another negative index, such as -2, wraps to a huge unsigned value and fails the range check
    // below.
    const auto row = static_cast<std::size_t>(index == -1 ? 0 : index);
    return row < codes.size() ? codes[row] : "";
}

void SelectCountry::onSelectingCountry(int index) {
    // Emptying the callback before calling it keeps a second tap, made before the list closes,
    // from reporting again.
    if (const auto report = std::exchange(onCountrySelected, nullptr))
        report(selectedCountryByUser(index));
    // Removal waits a moment because this runs inside the list's own listener.
    scheduleOnce("close", 0.005f, [this] { onBackPressed(); });
}

void SelectCountry::onTouchEnded(const Touch& touch) {
    if (!dropDown || !dropDown->containsWorldPoint(touch.location))
        onBackPressed();
}

void SelectCountry::onKeyReleased(KeyCode key, Event& event) {
    event.stopPropagation();
    if (key == KeyCode::Back)
        onBackPressed();
}

} // namespace zimo
