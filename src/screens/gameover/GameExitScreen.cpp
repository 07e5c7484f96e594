/*
 * Builds the dialog that asks whether to quit: the home background, the question and three buttons
 * of one shape. Tapping "no" and releasing the back key both end in `destroyInstance`, while
 * "exit" ends the engine's director.
 */
#include "screens/gameover/GameExitScreen.h"

#include "ui/Makers.h"
#include "ui/Utility.h"

namespace zimo {

Scene* GameExitScreen::scene() {
    return sceneWith(make<GameExitScreen>());
}

bool GameExitScreen::init() {
    setTag(nodeTag);
    createComponents();
    return true;
}

void GameExitScreen::createComponents() {
    const Rect visible = visibleRect();
    addSprite(this, "home_bg.jpg", {.at = visible.centre()});
    addLabel(this, tr("exitMsg"),
             {.size = 45, .at = visible.at(0.5f, 0.8f), .box = visible.size.scaled(0.9f, 0)});

    // Only key, colour, height and action differ. The colour picks the picture files, so "green"
    // loads green_btn.png and green_active.png.
    const auto addChoice = [&](std::string_view key, const std::string& color, float height,
                               std::function<void()> onTap) {
        CustomButton* button = addButton(this, "", {.size = {300, 90}, .at = visible.at(0.5f, height)},
                                         {.text = trUpper(key)}, std::move(onTap));
        button->loadTexture(color + "_btn.png", color + "_active.png", color + "_btn.png");
        return button;
    };
    addChoice("feedBack", "green", 0.57f, {});
    addChoice("exit", "orange", 0.45f, [] { director().end(); });
    Node* stay = addChoice("no", "green", 0.33f, [this] { destroyInstance(); });
    Utility::startZoomInZoomOutEmphasisEffect(stay, Node::noTag, 0.9f, 0.95f);
}

void GameExitScreen::onKeyReleased(KeyCode key, Event& event) {
    // Every key stops here, so nothing later in the event's path reacts to the same release.
    event.stopPropagation();
    if (key == KeyCode::Back)
        destroyInstance();
}

} // namespace zimo
