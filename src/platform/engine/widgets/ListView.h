#pragma once

#include "engine/widgets/ScrollView.h"

namespace engine {

/// A scroll view that lines its items up, top down or from the left, each centred across the direction.
/// Items are placed by the size that they have when they are added.
class ListView : public ScrollView {
public:
    enum class SelectionEvent { Start, End };
    /// For touch-enabled items: `Start` when one is pressed, `End` when it is released without scrolling.
    using SelectionListener = std::function<void(Widget* item, SelectionEvent)>;

    using ScrollView::ScrollView;

    void setItemsMargin(float margin);
    void pushBackItem(Widget* item);
    void removeAllItems();
    const std::vector<RefPtr<Widget>>& getItems() const { return items; }
    /// Brings the item as near to the middle as the ends allow. An index that names none is ignored.
    void centreOnItem(int index);
    void setSelectionListener(SelectionListener listener) { selectionListener = std::move(listener); }

protected:
    bool followTouch(TouchEventType type, const Touch& touch, Widget& origin) override;

private:
    void place(Widget& item);
    void fitContainer();

    std::vector<RefPtr<Widget>> items;
    /// Holds the items, measured from the start of the list, so that adding one moves no other.
    Node* strip = getInnerContainer()->addChild(makeCullingNode());
    float itemsMargin = 0;
    float itemsLength = 0;
    SelectionListener selectionListener;
};

} // namespace engine
