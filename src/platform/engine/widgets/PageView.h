#pragma once

#include "engine/widgets/ListView.h"

namespace engine {

/// A horizontal list of pages, each the size of the view, that the program turns.
class PageView : public ListView {
public:
    explicit PageView(Size size);

    void addPage(Widget* page);
    void removeAllPages();
    /// The page shown or being scrolled to; -1 without pages.
    int getCurrentPageIndex() const { return getItems().empty() ? -1 : currentPage; }
    /// An index that names no page is ignored.
    void scrollToPage(int index, float seconds);

private:
    int currentPage = 0;
};

} // namespace engine
