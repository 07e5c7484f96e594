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
    const std::vector<RefPtr<Widget>>& getItems() const;
    void setSelectionListener(SelectionListener listener);
};

} // namespace engine
