/*
 * Builds the common frame of a screen: `init` lays down the background, a hidden bar and the back
 * button, and `setTitleText` adds the title plate for screens that want one.
 */
#include "ui/BaseScreen.h"

#include "ui/Makers.h"
#include "ui/Utility.h"

namespace zimo {

bool BaseScreen::init() {
    const Rect visible = visibleRect();
    addSprite(this, "home_bg.jpg", {.at = centreOf(this)});

    const Size barSize{visible.size.width, 0.09f * winSize().height};
    topBar = addChild(Utility::createLayer(colors::black.withAlpha(50), barSize));
    topBar->setPosition(centreOf(this).x, visible.top() - barSize.height / 2);
    topBar->setVisible(false);
    Utility::Create_Default_Bg(this);

    auto* back = addButton(
        this, {}, {.at = visible.at(0, 1) + Vec2{10, -10}, .anchor = anchor::topLeft, .scale = 0.8f}, [this] {
            // Runs a copy, so that the listener stays alive while it runs even if it replaces
            // itself or destroys the screen. Without a listener, a press does nothing.
            if (const auto listener = onBackButton)
                listener();
        });
    back->loadSpriteOnButton("back.png", 1.1f);
    return true;
}

void BaseScreen::setTitleText(std::string_view key) {
    const Rect visible = visibleRect();
    // The plate takes its height from the unscaled back picture.
    const Size size{0.5f * visible.size.width, loadPicture("back.png").getSize().height};
    auto* plate =
        addNineSlice(this, "title_bg.png", {.size = size, .at = visible.at(0.52f, 1), .anchor = anchor::top});
    addLabel(plate, trUpper(key),
             {.size = 25, .at = size.at(0.5f, 0.45f), .bold = true, .maxWidth = 0.9f * size.width});
}

} // namespace zimo
