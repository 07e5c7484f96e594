#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"

#include <array>
#include <optional>

namespace zimo {

/// The game's button: nine-slice textures or a colour fill, with a title and a picture on top if wanted.
/// While it is pressed, each of these scales by its own press factor. The tap callback runs when they
/// have scaled back. `addButton` in Makers.h builds the usual ones.
class CustomButton : public Button {
public:
    CustomButton();
    static CustomButton* create() { return make<CustomButton>(); }

    void loadTexture(std::string_view normal, std::string_view pressed, std::string_view disabled,
                     float pressFactor = 1, TextureSource source = TextureSource::File);
    void loadColorButton(Color normal, Color pressed, Size size, float pressFactor = 1);
    /// A button without a size takes the picture's.
    void loadSpriteOnButton(std::string_view file, float pressFactor = 1,
                            TextureSource source = TextureSource::File);
    /// Call it once, when the button has its size. A text that is too long for the button shrinks.
    void loadTitle(const std::string& text, const std::string& font, float size, Color color,
                   float pressFactor = 1);

    // Without a title these do nothing.
    void setTitleString(const std::string& text);
    void setTitleColor(Color color);
    void enableOutlineTitle(float width);
    void setTitlePosition(Vec2 point);
    Vec2 getTitlePosition() const;
    /// How far the title moves up while the button is pressed.
    void setTitleShiftY(float shift) { titleShiftY = shift; }
    float getTitleShiftY() const { return titleShiftY; }

    /// Each is null until it is loaded.
    Label* getTitleLabel() const { return title; }
    Sprite* getSprite() const { return sprite; }
    LayerColor* getBackLayer() const { return backLayer; }
    /// These name the part that a press scales; the caller adds it to the button.
    void setSprite(Sprite* picture) { sprite = picture; }
    void setBackLayer(LayerColor* fill) { backLayer = fill; }

    /// Kept for the button's owner; the button does not load them.
    const std::string& getSpriteNormalName() const { return spriteNormalName; }
    void setSpriteNormalName(std::string file) { spriteNormalName = std::move(file); }
    const std::string& getSpritePressedName() const { return spritePressedName; }
    void setSpritePressedName(std::string file) { spritePressedName = std::move(file); }

    void setOnTouchBegan(std::function<void()> callback) { onTouchBegan = std::move(callback); }
    const std::function<void()>& getOnTouchBegan() const { return onTouchBegan; }
    /// The tap callback.
    void setOnTouchEnded(std::function<void()> callback) { onTouchEnded = std::move(callback); }
    const std::function<void()>& getOnTouchEnded() const { return onTouchEnded; }
    void setScaleDuration(float seconds) { scaleDuration = seconds; }
    float getScaleDuration() const { return scaleDuration; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    /// How one part of the button scales under a press.
    struct PressScale {
        float factor = 1;
        std::optional<float> resting; ///< Set while the part is pressed.

        void press(Node* part, float seconds);
        void release(Node* part, float seconds);
    };

    void onTouchEvent(TouchEventType type);
    void startPress();
    void startRelease(bool tapped);
    std::array<std::pair<Node*, PressScale*>, 4> parts();

    std::function<void()> onTouchBegan;
    std::function<void()> onTouchEnded;
    float scaleDuration = 0.15f;

    bool pressing = false;
    bool released = false;
    bool cancelled = false;
    PressScale buttonScale, fillScale, titleScale, spriteScale;

    RefPtr<LayerColor> backLayer;
    Color normalColor;
    Color pressedColor;
    RefPtr<Label> title;
    Vec2 titlePosition;
    float titleShiftY = 0;
    RefPtr<Sprite> sprite;
    std::string spriteNormalName;
    std::string spritePressedName;
};

} // namespace zimo
