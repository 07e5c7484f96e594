/*
 * Turns pages by scrolling a horizontal list whose own touch handling and scroll bar are switched
 * off.
 */
#include "engine/widgets/PageView.h"

namespace engine {

PageView::PageView(Size size) : ListView(size, Direction::Horizontal) {
    setTouchEnabled(false);
    setScrollBar({.enabled = false});
}

void PageView::addPage(Widget* page) {
    if (!page)
        return;
    // Sized first, because the list places an item by the size it has when added.
    page->setContentSize(getContentSize());
    pushBackItem(page);
}

void PageView::removeAllPages() {
    removeAllItems();
    currentPage = 0;
}

void PageView::scrollToPage(int index, float seconds) {
    if (index < 0 || index >= std::ssize(getItems()))
        return;
    // Changes at once, even when the glide has yet to arrive.
    currentPage = index;
    const float target = getItems()[index]->getBoundingBox().left();
    if (seconds > 0)
        glideTo(target, seconds);
    else
        jumpTo(target);
}

} // namespace engine
