#pragma once

#include "ui/CustomLayerColor.h"
#include "ui/Makers.h"

namespace zimo {

/// Base of the popups: a panel in a frame that carries the title and the close button, over a darkened
/// screen. No key gets past it. While it is cancelable, the back key and a touch outside the panel close it.
///
///     bool init() {
///         openPanel({.size = winSize().scaled(0.7f, 0.4f)});
///         addTitle(trUpper("settings"));
///         addCloseButton();
///         addLabel(panel, ...);
class FramedPopUp : public CustomLayerColor {
public:
    static constexpr int closeButtonTag = 5;

    /// Starts decoding the panel's and the frame's pictures.
    static void warmUp();

    /// Shrinks the popup away and removes it. Only the first call counts, and the panel's buttons are dead
    /// from then on.
    void close();
    bool isClosing() const { return closing; }
    /// What the close button, the back key and an outside touch do; `close`, unless it is overridden.
    void onBackPressed() override { close(); }
    void callBackButton() { onBackPressed(); }

    bool getCancelable() const { return cancelable; }
    void setCancelable(bool value) { cancelable = value; }
    /// Whether the close button shows.
    bool isCloseEnabled() const { return closeEnabled; }
    void setCloseEnabled(bool enabled);

    void onTouchEnded(const Touch& touch) override;
    void onKeyReleased(KeyCode key, Event& event) override;

protected:
    struct PanelOptions {
        Size size;
        /// A wider panel is scaled down to this.
        float maxWidth = 0.92f * visibleRect().size.width;
        /// Whether it slides in from above the screen, or is at the centre at once.
        bool dropsIn = false;
        /// The frame's size, and the height of its centre, in fractions of the panel's size.
        Vec2 frameScale{1.04f, 1.15f};
        float frameCentreY = 0.55f;
    };

    struct TitleOptions {
        float size = 30;
        float outline = 1;
        Color outlineColor = colors::blue;
        /// A fraction of the frame's height.
        float y = 0.93f;
    };

    struct CloseButtonOptions {
        std::string_view file = "close.png";
        float scale = 0.4f;
        /// Of its top right corner, from the frame's.
        Vec2 offset{-10, -10};
        float pressFactor = 1;
    };

    /// Builds `panel` and `frame`, and starts the opening animation.
    void openPanel(const PanelOptions& options);
    /// The same with a large title, whose header keeps its height however high the panel is.
    void openTitledPanel(const std::string& title, Size size, bool dropsIn);
    /// A title that would reach the close button shrinks.
    Label* addTitle(const std::string& text, const TitleOptions& options);
    Label* addTitle(const std::string& text);
    CustomButton* addCloseButton(const CloseButtonOptions& options);
    CustomButton* addCloseButton();

    NineSliceSprite* panel = nullptr;
    /// A child of the panel, drawn behind it.
    NineSliceSprite* frame = nullptr;
    CustomButton* closeButton = nullptr;

private:
    static constexpr auto panelPicture = "popup.png";
    static constexpr auto framePicture = "popUpribbon.png";

    bool cancelable = true;
    bool closeEnabled = true;
    bool closing = false;
};

} // namespace zimo
