#include "online/dialogs/RoomDialog.h"

namespace zimo {
namespace {

/// How far the frame reaches above and below the panel.
constexpr float frameAbove = 66, frameBelow = 10;
constexpr float buttonHeight = 90;

} // namespace

void RoomDialog::openDialog(const std::string& title, float height) {
    const Size size = winSize().scaled(0.8f, height);
    const float frameHeight = size.height + frameAbove + frameBelow;
    openPanel({.size = size,
               .frameScale = {1.03f, frameHeight / size.height},
               .frameCentreY = (frameHeight / 2 - frameBelow) / size.height});
    addTitle(title,
             {.size = 45, .outline = 3, .outlineColor = palette::titleOutline, .y = 1 - 42 / frameHeight});
}

Label* RoomDialog::addLine(const std::string& text, float size, float& top, Color color) {
    auto* line = addLabel(panel, text,
                          {.size = size,
                           .color = color,
                           .at = {centreOf(panel).x, top},
                           .anchor = anchor::top,
                           .box = {0.9f * panel->getContentSize().width - 50, 0}});
    top = line->getBoundingBox().bottom();
    return line;
}

CustomButton* RoomDialog::addGreenButton(const std::string& title, float& top, std::function<void()> onTap) {
    const Size size{0.5f * panel->getContentSize().width, buttonHeight};
    auto* button = addButton(panel, "softgreen.png",
                             {.size = size, .at = {centreOf(panel).x, top}, .anchor = anchor::top},
                             {.text = title, .size = 36, .color = palette::onGreen}, std::move(onTap));
    top -= buttonHeight;
    return button;
}

} // namespace zimo
