/*
 * Stacks lines and green buttons down the middle of a titled panel, so openDialog has to come
 * first: both helpers measure the panel that it opens.
 */
#include "online/dialogs/RoomDialog.h"

namespace zimo {
namespace {

constexpr float buttonHeight = 90;

} // namespace

void RoomDialog::openDialog(const std::string& title, float height) {
    openTitledPanel(title, winSize().scaled(0.8f, height), false);
}

Label* RoomDialog::addLine(const std::string& text, float size, float& top, Color color) {
    auto* line = addLabel(panel, text,
                          {.size = size,
                           .color = color,
                           .at = {centreOf(panel).x, top},
                           .anchor = anchor::top,
                           .box = {0.9f * panel->getContentSize().width - 50, 0}});
    // Read from the finished label, so a taller text pushes down whatever is hung from `top` next.
    top = line->getBoundingBox().bottom();
    return line;
}

CustomButton* RoomDialog::addGreenButton(const std::string& title, const ButtonShape& shape, float top,
                                         std::function<void()> onTap) {
    // The scale works on top of this width: on a panel 800 wide, a width of 0.5 gives 400, and a
    // scale of 0.9 shows it as 360.
    const Size size{shape.width * panel->getContentSize().width, buttonHeight};
    return addButton(
        panel, "softgreen.png",
        {.size = size, .at = {centreOf(panel).x, top}, .anchor = anchor::top, .scale = shape.scale},
        {.text = title, .size = shape.titleSize, .color = palette::onGreen}, std::move(onTap));
}

} // namespace zimo
