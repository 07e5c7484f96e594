/*
 * Scrolls a container inside a clipped view by one number, the offset, which is 0 at the top or
 * left and `getMaxOffset` at the far end. `setOffset` turns it into the container's position.
 * Motion runs under a single key: speed is measured while a finger is down, coasting follows its
 * release, and a glide serves the wheel and programmed scrolling. Starting one therefore has to
 * reset the state that the others use, `speed` and `gliding`.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view motionKey = "scroll";
/// A finger that moves less than this is still tapping.
constexpr float dragThreshold = 10;
constexpr float pullResistance = 0.4f;
constexpr float wheelStep = 90, wheelSeconds = 0.15f;

// Speeds are units a second. A touch on a list faster than `catchSpeed` only stops it.
constexpr float restSpeed = 15, catchSpeed = 150, topSpeed = 6000;

// How quickly something dies away: it shrinks by a factor of e this many times a second.
constexpr float speedMemoryRate = 25, frictionRate = 2.5f, brakeRate = 40, springRate = 14;

// Being exponential, the decay over a second is the same however many frames share it.
float remainingAfter(float seconds, float rate) {
    return std::exp(-rate * seconds);
}

// Skips children whose boxes lie outside the clip, compared in the node's own space. A child with
// an empty box is still visited, since its size says nothing about what it holds.
class CullingNode : public Node {
protected:
    void drawTree(Renderer& renderer, const Transform& toWorld) override {
        // What a child holds may stand out of its box a little.
        constexpr float overhang = 40;
        const Rect view = toWorld.inverse().apply(renderer.getClipRect());
        const Rect near{view.origin - Vec2{overhang, overhang},
                        {view.size.width + 2 * overhang, view.size.height + 2 * overhang}};
        for (Node* child : getChildren()) {
            const Rect box = child->getBoundingBox();
            if (box.size.isEmpty() || !intersection(box, near).size.isEmpty())
                child->visit(renderer, toWorld);
        }
    }
};

} // namespace

ScrollView::ScrollView(Size size, Direction scrollDirection)
    : Layout(size), direction(scrollDirection), container(addChild(makeCullingNode())) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    setInnerContainerSize(size);
}

Node* ScrollView::makeCullingNode() {
    return make<CullingNode>();
}

// The container is never smaller than the view. The offset is set again afterwards, because both
// its range and the vertical position depend on the new size.
void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    container->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    setOffset(withinEnds(offset));
}

float ScrollView::getMaxOffset() const {
    return std::max(0.0f, lengthOf(getInnerContainerSize()) - lengthOf(getContentSize()));
}

float ScrollView::withinEnds(float value) const {
    return std::clamp(value, 0.0f, getMaxOffset());
}

void ScrollView::setOffset(float value) {
    offset = bounces ? value : withinEnds(value);
    // With a view of 200 and content of 500, offset 0 puts a vertical container at -300, so that
    // the tops meet, and offset 300 puts it at 0.
    container->setPosition(isVertical() ? Vec2{0, offset - getMaxOffset()} : Vec2{-offset, 0});
}

void ScrollView::jumpTo(float newOffset) {
    unschedule(motionKey);
    speed = 0;
    gliding = false;
    setOffset(withinEnds(newOffset));
}

void ScrollView::glideTo(float target, float seconds) {
    speed = 0;
    gliding = true;
    glideTarget = withinEnds(target);
    const auto move = [this, start = offset](float share) {
        gliding = share < 1;
        setOffset(std::lerp(start, glideTarget, share));
    };
    schedule(motionKey, act::tween(seconds, move, ease::quadraticOut()));
}

bool ScrollView::onWheel(float notches) {
    // Counts from the target of a running glide, so quick notches add up: two from 0 lead to 180,
    // not to 90 past wherever the first had got.
    if (!dragging)
        glideTo((gliding ? glideTarget : offset) - notches * wheelStep, wheelSeconds);
    return true;
}

bool ScrollView::followTouch(TouchEventType type, const Touch& touch, Widget&) {
    switch (type) {
    case TouchEventType::Began:
        // Catching a fast list counts as a drag at once, so the touch does not also press an item.
        dragging = std::abs(std::exchange(speed, 0.0f)) > catchSpeed;
        // Otherwise the first measured speed would include movement from before the touch.
        offsetLastFrame = offset;
        moveEachFrame(&ScrollView::measureSpeed);
        return dragging;
    case TouchEventType::Moved: drag(touch); return dragging;
    default: moveEachFrame(&ScrollView::coast); return std::exchange(dragging, false);
    }
}

void ScrollView::drag(const Touch& touch) {
    const auto travelSince = [&](Vec2 earlier) {
        const Vec2 travel = convertToNodeSpace(touch.location) - convertToNodeSpace(earlier);
        return isVertical() ? travel.y : -travel.x;
    };
    // Until the drag starts, travel counts from where the finger went down, so slow movement still
    // adds up to the threshold.
    const float travel = travelSince(dragging ? touch.previousLocation : touch.startLocation);
    // A NaN compares false with the threshold, so it would slip through and spoil the offset for
    // good.
    if (std::isnan(travel) || (!dragging && std::abs(travel) < dragThreshold))
        return;
    dragging = true;
    // The content follows the finger up to an end, and only reluctantly beyond it.
    const float pulled = withinEnds(offset) + (offset - withinEnds(offset)) / pullResistance + travel;
    setOffset(std::lerp(withinEnds(pulled), pulled, pullResistance));
}

void ScrollView::moveEachFrame(bool (ScrollView::*step)(float)) {
    gliding = false;
    const Action::Step frame = [this, step](double seconds) {
        // A frame without duration is skipped, as `measureSpeed` divides by it.
        const bool goesOn = seconds <= 0 || (this->*step)(static_cast<float>(seconds));
        return goesOn ? Action::Progress::running() : Action::Progress::done(0);
    };
    schedule(motionKey, {[frame](Action::Context) { return frame; }});
}

// Blends the latest speed into a fading average; at 60 frames a second the latest counts for about
// a third. A finger that rests before lifting lets the speed die, so the list is not thrown.
bool ScrollView::measureSpeed(float seconds) {
    const float latest = (offset - std::exchange(offsetLastFrame, offset)) / seconds;
    speed =
        std::clamp(std::lerp(latest, speed, remainingAfter(seconds, speedMemoryRate)), -topSpeed, topSpeed);
    return true;
}

bool ScrollView::coast(float seconds) {
    const float beyond = offset - withinEnds(offset);
    const float rate = beyond == 0 ? frictionRate : brakeRate;
    // The exact distance covered while the speed decays. Friction stops a list moving at 1000
    // after about 394 units, when it reaches `restSpeed`.
    const float travel = speed * (1 - remainingAfter(seconds, rate)) / rate;
    const float wanted = withinEnds(offset) + beyond * remainingAfter(seconds, springRate) + travel;
    setOffset(wanted);
    // The two differ when `setOffset` held the value at an end because bouncing is off; the speed
    // is then lost.
    speed = offset == wanted ? speed * remainingAfter(seconds, rate) : 0;

    if (std::abs(speed) > restSpeed || std::abs(offset - withinEnds(offset)) > 0.5f)
        return true;
    speed = 0;
    setOffset(withinEnds(offset));
    return false;
}

void ScrollView::drawTree(Renderer& renderer, const Transform& toWorld) {
    Layout::drawTree(renderer, toWorld);
    // Drawn after the content, to lie on top. The second test also keeps `drawScrollBar` from
    // dividing by zero.
    if (scrollBar.enabled && getMaxOffset() > 0)
        drawScrollBar(renderer, toWorld);
}

void ScrollView::drawScrollBar(Renderer& renderer, const Transform& toWorld) const {
    constexpr float shortestBar = 30;
    const Size view = getContentSize();
    const Vec2 inset = scrollBar.fromCorner;
    const float track = lengthOf(view) - 2 * (isVertical() ? inset.y : inset.x);
    const float length = std::max(shortestBar, track * lengthOf(view) / lengthOf(getInnerContainerSize()));
    // With a view of 200, content of 500 and insets of 5, the track is 190 and the bar 76; halfway
    // through, it starts at 57. Clamping the offset keeps the bar on its track during a pull.
    const float start = (track - length) * withinEnds(offset) / getMaxOffset();
    const float width = scrollBar.width;
    const Rect bar = isVertical()
                         ? Rect{{view.width - inset.x - width / 2, view.height - inset.y - start - length},
                                {width, length}}
                         : Rect{{inset.x + start, inset.y - width / 2}, {length, width}};
    renderer.fill(toWorld, bar, {scrollBar.color});
}

} // namespace engine
