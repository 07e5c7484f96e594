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
    Node* getInnerContainer() const { return container; }
    /// Never smaller than the view.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return container->getContentSize(); }
    /// Whether it may be pulled beyond its ends, to spring back.
    void setBounceEnabled(bool value) { bounces = value; }
    void setScrollBar(const ScrollBar& bar) { scrollBar = bar; }

    /// How far the content has moved from its start.
    float getScrollOffset() const { return offset; }
    /// Goes there at once, as far as the content reaches.
    void jumpTo(float newOffset);

protected:
    bool followTouch(TouchEventType type, const Touch& touch, Widget& origin) override;
    bool onWheel(float notches) override;
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

    /// A plain node that skips the children that lie wholly out of view.
    static Node* makeCullingNode();
    bool isVertical() const { return direction == Direction::Vertical; }
    /// The side that lies along the direction.
    float lengthOf(Size size) const { return isVertical() ? size.height : size.width; }
    void glideTo(float target, float seconds);

private:
    float getMaxOffset() const;
    float withinEnds(float value) const;
    void setOffset(float value);
    void drag(const Touch& touch);
    void moveEachFrame(bool (ScrollView::*step)(float seconds));
    bool measureSpeed(float seconds);
    bool coast(float seconds);
    void drawScrollBar(Renderer& renderer, const Transform& toWorld) const;

    Direction direction;
    Node* container;
    ScrollBar scrollBar;
    bool bounces = false;
    float offset = 0;
    /// Units a second, towards the end.
    float speed = 0;
    float offsetLastFrame = 0;
    float glideTarget = 0;
    bool gliding = false;
    bool dragging = false;
};

} // namespace engine
