/*
 * Turns touch events into a cycle of two timed halves, a press that scales the parts and a release
 * that scales them back and then reports the tap. `onTouchEvent` only starts a half when none is
 * running or due; otherwise it leaves flags that the scheduled end of the press reads. So a quick
 * tap still plays both halves in full. The load methods supply the parts and their factors, and
 * `parts` pairs them up for both halves.
 */
#include "ui/CustomButton.h"

#include "ui/Makers.h"
#include "ui/Utility.h"

#include <algorithm>
#include <cmath>

namespace zimo {

CustomButton::CustomButton() {
    setNineSliceEnabled(true);
    setTouchEventListener([this](Widget*, TouchEventType type) { onTouchEvent(type); });
}

void CustomButton::loadTexture(std::string_view normal, std::string_view pressed, std::string_view disabled,
                               float pressFactor, TextureSource source) {
    buttonScale.factor = pressFactor;
    loadTextures(normal, pressed, disabled, source);
}

void CustomButton::loadColorButton(Color normal, Color pressed, Size size, float pressFactor) {
    setContentSize(size);
    fillScale.factor = pressFactor;
    normalColor = normal;
    pressedColor = pressed;
    // A second call recolours and resizes the same layer instead of stacking another.
    if (!backLayer)
        backLayer = addChild(make<LayerColor>());
    backLayer->setFill(normal);
    backLayer->setContentSize(size);
    backLayer->setAnchorPoint(anchor::centre);
}

void CustomButton::loadSpriteOnButton(std::string_view file, float pressFactor, TextureSource source) {
    spriteScale.factor = pressFactor;
    if (!sprite)
        sprite = addSprite(this, {}, {.at = centreOf(this), .z = 2});
    sprite->setSpriteFrame(source == TextureSource::File ? loadPicture(file) : findSpriteFrame(file));
    if (getContentSize().isEmpty()) {
        setContentSize(sprite->getContentSize());
        // The sprite was centred while the button had no size, so it must be centred again.
        sprite->setPosition(centreOf(this));
    }
}

void CustomButton::loadTitle(const std::string& text, const std::string& font, float size, Color color,
                             float pressFactor) {
    titleScale.factor = pressFactor;
    // A face of 200 by 60 and a font size of 50 give a box 176 wide and max(45, 70) = 70 high.
    const Size face = getContentSize();
    // One line always fits in height, however low the button is.
    const Size box =
        face.isEmpty() ? Size{} : Size{0.88f * face.width, std::max(0.75f * face.height, 1.4f * size)};
    title = addChild(Utility::createLabel(text, font, size, box, HAlign::Centre, VAlign::Centre), 1);
    title->setOverflow(Label::Overflow::Shrink);
    title->setTextColor(color);
    // This overwrites any earlier position, so a caller's own position has to be set after
    // `loadTitle`.
    setTitlePosition(face.at(0.5f, 0.6f));
}

void CustomButton::setTitleString(const std::string& text) {
    if (title)
        title->setString(text);
}

void CustomButton::setTitleColor(Color color) {
    if (!title)
        return;
    // The alpha goes into the label's opacity instead of the text colour: an alpha of 128 gives a
    // solid colour at opacity 128.
    title->setTextColor(color.withAlpha(255));
    title->setOpacity(color.a);
}

void CustomButton::enableOutlineTitle(float width) {
    if (title)
        title->enableOutline(colors::black.withAlpha(170), std::trunc(width));
}

void CustomButton::setTitlePosition(Vec2 point) {
    titlePosition = point;
    if (title)
        title->setPosition(point);
}

// Read from the label itself, so during a press the result includes the shift.
Vec2 CustomButton::getTitlePosition() const {
    return title ? title->getPosition() : Vec2{};
}

void CustomButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    if (title)
        title->setPosition(titlePosition);
}

void CustomButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    // Counted from the stored resting position, not the current one, so repeated calls do not add
    // up.
    if (title)
        title->setPosition(titlePosition + Vec2{0, titleShiftY});
}

void CustomButton::onTouchEvent(TouchEventType type) {
    // Taken before the flags change, so it tells whether a half was already under way when this
    // event came.
    const bool animating = pressing || released;
    if (type == TouchEventType::Began) {
        pressing = true;
        if (!animating)
            startPress();
    } else if (type != TouchEventType::Moved) {
        released = true;
        cancelled = type == TouchEventType::Cancelled;
        if (!animating)
            startRelease(!cancelled);
    }
}

// Both halves of the cycle end on a schedule: stopping the button's actions must not leave it stuck.

void CustomButton::startPress() {
    // The copy keeps the function alive if the callback replaces itself through `setOnTouchBegan`.
    if (const auto callback = onTouchBegan)
        callback();
    if (backLayer)
        backLayer->setFill(pressedColor);
    for (auto [part, scale] : parts())
        scale->press(part, scaleDuration);

    scheduleOnce("press", scaleDuration, [this] {
        pressing = false;
        // The finger went up during the press, and `onTouchEvent` left the release to this point.
        if (released)
            startRelease(!cancelled);
    });
}

void CustomButton::startRelease(bool tapped) {
    if (backLayer)
        backLayer->setFill(normalColor);
    for (auto [part, scale] : parts())
        scale->release(part, scaleDuration);

    // `tapped` is captured, so touches during the release cannot change the outcome. At 0.15 s a
    // half, a finger lifted after 0.05 s gets its callback at about 0.3 s.
    scheduleOnce("release", scaleDuration, [this, tapped] {
        // Cleared before the callback, which thus finds the button ready for a new cycle.
        pressing = released = cancelled = false;
        if (const auto callback = onTouchEnded; callback && tapped)
            callback();
    });
}

// Parts that were never loaded are null here, and `PressScale` skips them.
std::array<std::pair<Node*, CustomButton::PressScale*>, 4> CustomButton::parts() {
    return {{{this, &buttonScale}, {backLayer, &fillScale}, {title, &titleScale}, {sprite, &spriteScale}}};
}

// A part with the factor 1 is left alone, so that an animation of its own goes on undisturbed.

void CustomButton::PressScale::press(Node* part, float seconds) {
    if (!part || factor == 1)
        return;
    // A press never starts while a release is running, so this is the true resting scale and not
    // one halfway through. A scale of 2 with the factor 0.9 goes to 1.8.
    resting = part->getScale();
    part->runAction(act::scaleTo(seconds, *resting * factor));
}

void CustomButton::PressScale::release(Node* part, float seconds) {
    // Goes back to the recorded scale rather than dividing by the factor, so a factor changed
    // during the press does no harm. Emptying `resting` makes a release without a press do
    // nothing.
    if (part && resting)
        part->runAction(act::scaleTo(seconds, *std::exchange(resting, std::nullopt)));
}

} // namespace zimo
