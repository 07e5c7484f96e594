#pragma once

#include "engine/scene/Sprite.h"
#include "ui/CustomButton.h"

namespace zimo {

/// The die beside a seat, with the arrow that asks for a roll. It shows values and decides none.
class Dice : public CustomButton {
public:
    /// False when a picture is missing; the sprite sheet must have been loaded.
    bool init();

    int getCurrentDice() const { return currentDice; }
    void setCurrentDice(int value) { currentDice = value; }
    /// Tumbles for 0.8 s and ends on the current value.
    void startDiceAnimation();
    bool isRolling() const;
    /// Shows this face at once. A roll that is cut short never reports its end.
    void resetDice(int value);

    /// Moves the arrow to the die's left side.
    void flipArrow(bool flip);
    void showTurnIndicator();
    void hideTurnIndicator();
    bool isTurnIndicatorShown() const { return arrow->isShown(); }

    std::function<void()> onDiceTapped;
    std::function<void()> onDiceAnimationFinished;

private:
    void onButtonTouchListner(Widget* sender, TouchEventType type);
    void diceAnimationFinished(float faceScale);
    void showFace(int value);

    int currentDice = 1;
    Sprite* face = nullptr;
    float savedFaceScale = 0;
    Sprite* arrow = nullptr;
    Vec2 arrowBase;
    float arrowOffset = 0;
};

} // namespace zimo
