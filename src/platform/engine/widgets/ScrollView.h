#pragma once

#include "engine/widgets/Layout.h"

namespace engine {

/// A clipping layout whose inner container is dragged, flung or wheeled along one direction.
/// It starts at the top, or at the left.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };

    struct ScrollBar {
        bool enabled = true;
        float width = 6;
        Vec2 fromCorner{7, 7};
        Color color{52, 65, 87, 150};
    };

    explicit ScrollView(Size size, Direction direction = Direction::Vertical);

    /// The node that scrolls; content goes in here.
    Node* getInnerContainer() const;
    /// Never smaller than the view.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    /// Whether it may be pulled beyond its ends, to spring back.
    void setBounceEnabled(bool value);
    void setScrollBar(const ScrollBar& bar);
};

} // namespace engine
