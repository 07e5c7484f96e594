/*
 * Shows a die and its turn arrow and passes taps on. The owner sets the value and calls
 * startDiceAnimation; when the tumble ends, the face for the value then held is shown and
 * onDiceAnimationFinished is called. init must have succeeded first, since the other methods use
 * the face and arrow it makes.
 */
#include "game/seat/Dice.h"

#include "ui/Makers.h"
#include "ui/SoundHandler.h"
#include "ui/Utility.h"

namespace zimo {

namespace {

constexpr Size diceSize{95, 95};
constexpr auto backing = "dice_bg.png";
constexpr int tumbleFrames = 15;
constexpr float secondsPerFrame = 0.05f;
constexpr int rollTag = 1;

} // namespace

bool Dice::init() {
    setContentSize(diceSize);
    loadTexture(backing, backing, backing);
    setTouchEventListener(
        [this](Widget* sender, TouchEventType type) { onButtonTouchListner(sender, type); });
    addNineSlice(this, backing, {.size = diceSize * 0.92f, .at = diceSize.centre()})->setColor(colors::black);

    face = addChild(make<Sprite>(findSpriteFrame("dice_1.png")));
    if (!face)
        return false;
    face->setPosition(diceSize.centre());
    shrinkToWidth(face, diceSize.width);

    arrow = addSprite(this, "arrow.png", {.scale = 0.7f});
    arrowOffset = 0.4f * arrow->getContentSize().width;
    arrowBase = {diceSize.width + arrowOffset, diceSize.height / 2};
    arrow->setPosition(arrowBase);
    return true;
}

void Dice::onButtonTouchListner(Widget*, TouchEventType type) {
    if (type == TouchEventType::Ended && onDiceTapped)
        onDiceTapped();
}

void Dice::startDiceAnimation() {
    SoundHandler::playSound("dice_roll.mp3");
    // A roll still running is stopped and its closing call goes with it, so two rolls never
    // overlap. The scale is saved because both ways out, the end and resetDice, put it back.
    face->stopActionsByTag(rollTag);
    savedFaceScale = face->getScale();
    face->runAction(
        act::sequence({act::delay(secondsPerFrame),
                       Utility::getFrameAnimation(1, tumbleFrames, "frame_", ".png", secondsPerFrame),
                       act::call([this] { diceAnimationFinished(savedFaceScale); })}),
        rollTag);
}

bool Dice::isRolling() const {
    return face->hasAction(rollTag);
}

void Dice::diceAnimationFinished(float faceScale) {
    face->setScale(faceScale);
    showFace(currentDice);
    if (onDiceAnimationFinished)
        onDiceAnimationFinished();
}

void Dice::resetDice(int value) {
    face->stopAllActions();
    // Zero means there has been no roll yet, so the scale set by init stays. The value is shown
    // but not stored in currentDice.
    if (savedFaceScale > 0)
        face->setScale(savedFaceScale);
    showFace(value);
}

void Dice::showFace(int value) {
    face->setSpriteFrame(findSpriteFrame("dice_" + std::to_string(value) + ".png"));
}

void Dice::flipArrow(bool flip) {
    if (!flip)
        return;
    arrow->setFlippedX(true);
    // Mirrors the resting place about the die; the arrow itself moves there at the next show or
    // hide.
    arrowBase.x = -arrowOffset;
}

void Dice::showTurnIndicator() {
    constexpr Vec2 swing{20, 0};
    arrow->stopAllActions();
    // Starts half a swing to the left, so the arrow runs from 10 left of its base to 10 right and
    // back, without drifting.
    arrow->setPosition(arrowBase - swing * 0.5f);
    arrow->setVisible(true);
    arrow->runAction(act::forever(act::sequence(
        {act::moveBy(0.25f, swing), act::delay(0.05f), act::moveBy(0.25f, -swing), act::delay(0.05f)})));
}

void Dice::hideTurnIndicator() {
    arrow->stopAllActions();
    arrow->setPosition(arrowBase);
    arrow->setVisible(false);
}

} // namespace zimo
