/*
 * Lines items up in a strip by keeping a running length, which `place` extends and `fitContainer`
 * passes on as the scrolling size. Vertical lists run towards negative y from the strip's top.
 */
#include "engine/widgets/ListView.h"

namespace engine {

void ListView::setItemsMargin(float margin) {
    itemsMargin = margin;
    itemsLength = 0;
    for (Widget* item : items)
        place(*item);
    fitContainer();
}

void ListView::pushBackItem(Widget* item) {
    if (!item)
        return;
    // Must come before `place`, which recognises the first item by comparing it with the front of
    // the list.
    items.emplace_back(strip->addChild(item));
    place(*item);
    fitContainer();
}

void ListView::removeAllItems() {
    strip->removeAllChildren();
    items.clear();
    itemsLength = 0;
    fitContainer();
    jumpTo(0);
}

void ListView::centreOnItem(int index) {
    if (index < 0 || index >= std::ssize(items))
        return;
    const Vec2 centre = items[index]->getBoundingBox().centre();
    jumpTo((isVertical() ? -centre.y : centre.x) - lengthOf(getContentSize()) / 2);
}

void ListView::place(Widget& item) {
    const Rect box = item.getBoundingBox();
    // With a margin of 10, items of 50 and 30 start at 0 and 60, and the length becomes 90.
    const float start = &item == items.front() ? 0 : itemsLength + itemsMargin;
    const float middle = start + lengthOf(box.size) / 2;
    const Vec2 across = getContentSize().centre();
    const Vec2 centre = isVertical() ? Vec2{across.x, -middle} : Vec2{middle, across.y};
    // Moves by the distance between the two centres, so the item's anchor does not matter.
    item.setPosition(item.getPosition() - box.centre() + centre);
    itemsLength = start + lengthOf(box.size);
}

void ListView::fitContainer() {
    setInnerContainerSize(isVertical() ? Size{0, itemsLength} : Size{itemsLength, 0});
    strip->setNormalizedPosition(isVertical() ? anchor::topLeft : anchor::bottomLeft);
}

bool ListView::followTouch(TouchEventType type, const Touch& touch, Widget& origin) {
    const bool scrolls = ScrollView::followTouch(type, touch, origin);
    if (scrolls || (type != TouchEventType::Began && type != TouchEventType::Ended))
        return scrolls;

    // The touch may have begun deep inside an item. The climb ends at null when it began outside
    // the items.
    Node* item = &origin;
    while (item && item->getParent() != strip)
        item = item->getParent();
    // Called through a copy, so the listener may replace itself.
    if (const SelectionListener listener = selectionListener; listener && item)
        listener(static_cast<Widget*>(item),
                 type == TouchEventType::Began ? SelectionEvent::Start : SelectionEvent::End);
    return false;
}

} // namespace engine
