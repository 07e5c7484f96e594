/*
 * Builds a popup as a panel with the frame as its child, then hangs the title and the close button
 * on that frame, so a panel has to be opened before either is added. The close button, the back
 * key and an outside touch all end in onBackPressed, which leads to close unless a subclass
 * overrides it. From then on the `closing` flag keeps the key and the touch from asking again.
 */
#include "ui/FramedPopUp.h"

#include "ui/Utility.h"

namespace zimo {
namespace {

/// What the title leaves free at each side of the frame, for the close button.
constexpr float titleMargin = 75;
/// How far a titled panel's frame reaches above and below it, and how far down its title lies.
constexpr float frameAbove = 66, frameBelow = 10, titleDepth = 42;

/// A button taps at the end of its animation, so a paused one never does.
void pauseButtonsUnder(const Node* parent) {
    // The walk goes on below a button as well, so buttons nested at any depth are paused.
    for (Node* child : parent->getChildren()) {
        if (dynamic_cast<CustomButton*>(child))
            child->pause();
        pauseButtonsUnder(child);
    }
}

} // namespace

void FramedPopUp::warmUp() {
    Texture::warm(panelPicture);
    Texture::warm(framePicture);
}

void FramedPopUp::openPanel(const PanelOptions& options) {
    panel = addNineSlice(this, panelPicture,
                         {.size = options.size, .at = visibleRect().at(0.5f, options.dropsIn ? 1.5f : 0.5f)});
    shrinkToWidth(panel, options.maxWidth);
    // As a child of the panel the frame shares the panel's shrink and its animation. Its size and
    // centre are therefore given from the unscaled panel size.
    frame = addNineSlice(panel, framePicture,
                         {.size = options.size.scaled(options.frameScale.x, options.frameScale.y),
                          .at = options.size.at(0.5f, options.frameCentreY),
                          .z = -1});
    Utility::startPopUpInAnimation(panel, this);
}

void FramedPopUp::openTitledPanel(const std::string& title, Size size, bool dropsIn) {
    const float frameHeight = size.height + frameAbove + frameBelow;
    // For a panel 400 high the frame is 476 high, a scale of 1.19, and its centre lies at (238 -
    // 10) / 400 = 0.57, or 228 up. It thus spans -10 to 466, which is 66 above the panel. The
    // title sits 42 below the frame's top whatever the height.
    openPanel({.size = size,
               .dropsIn = dropsIn,
               .frameScale = {1.03f, frameHeight / size.height},
               .frameCentreY = (frameHeight / 2 - frameBelow) / size.height});
    addTitle(
        title,
        {.size = 45, .outline = 3, .outlineColor = palette::titleOutline, .y = 1 - titleDepth / frameHeight});
}

Label* FramedPopUp::addTitle(const std::string& text) {
    return addTitle(text, {});
}

Label* FramedPopUp::addTitle(const std::string& text, const TitleOptions& options) {
    // A frame 600 wide leaves 450 for the title.
    return addLabel(frame, text,
                    {.size = options.size,
                     .at = at(frame, 0.5f, options.y),
                     .outline = options.outline,
                     .outlineColor = options.outlineColor,
                     .maxWidth = frame->getContentSize().width - 2 * titleMargin});
}

CustomButton* FramedPopUp::addCloseButton() {
    return addCloseButton({});
}

CustomButton* FramedPopUp::addCloseButton(const CloseButtonOptions& options) {
    closeButton = addButton(frame, options.file,
                            {.at = at(frame, 1, 1) + options.offset,
                             .anchor = anchor::topRight,
                             .scale = options.scale,
                             .tag = closeButtonTag,
                             .pressFactor = options.pressFactor},
                            [this] { onBackPressed(); });
    closeButton->setZoomOnPress(true);
    // setCloseEnabled may have run before the button existed; its flag takes effect here.
    closeButton->setVisible(closeEnabled);
    return closeButton;
}

void FramedPopUp::setCloseEnabled(bool enabled) {
    closeEnabled = enabled;
    if (closeButton)
        closeButton->setVisible(enabled);
}

void FramedPopUp::close() {
    // The exchange reads the old flag and sets it in one step, so a second call cannot start
    // another animation.
    if (std::exchange(closing, true))
        return;
    // Without a panel there is nothing to animate, so the popup goes at once.
    if (!panel) {
        destroyInstance();
        return;
    }
    pauseButtonsUnder(panel);
    Utility::startPopUpOutAnimation(panel, this);
}

void FramedPopUp::onTouchEnded(const Touch& touch) {
    if (cancelable && !closing && panel && !panel->containsWorldPoint(touch.location))
        onBackPressed();
}

void FramedPopUp::onKeyReleased(KeyCode key, Event& event) {
    // This comes before the test, so the key is swallowed even while the popup is closing or not
    // cancelable.
    event.stopPropagation();
    if (cancelable && !closing && key == KeyCode::Back)
        onBackPressed();
}

} // namespace zimo
