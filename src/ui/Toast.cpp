/*
 * Lays out a short text on a stretched panel, hangs it on the director's notification node and
 * animates it in and out. Each showToast creates its notice and adds it to that node, and each
 * init passes its own text colour and panel picture to build. There the layout comes first and the
 * actions last, and the final action destroys the notice, so callers have nothing to clean up.
 */
#include "ui/Toast.h"

#include "ui/Makers.h"

namespace zimo {
namespace {

constexpr float slideDistance = 120;
constexpr float staySeconds = 2.5f;

} // namespace

void Toast::showToast(const std::string& text, bool centred) {
    getNotificationNode()->addChild(create(text, centred));
}

bool Toast::init(const std::string& text, bool centred) {
    return build(text, centred, colors::black, "toast.png");
}

// Repeated from Toast because static calls are bound by class: the inherited version would call
// Toast::create and show the plain notice.
void CoinToast::showToast(const std::string& text, bool centred) {
    getNotificationNode()->addChild(create(text, centred));
}

bool CoinToast::init(const std::string& text, bool centred) {
    return build(text, centred, {243, 240, 30}, "cointoast.png");
}

Node* Toast::getNotificationNode() {
    if (!director().getNotificationNode())
        director().setNotificationNode(make<Node>());
    return director().getNotificationNode();
}

bool Toast::build(const std::string& text, bool centred, Color textColor, std::string_view panelFile) {
    setTouchEnable(false);
    setKeyBackEnable(false);

    auto* label =
        addChild(make<Label>(text, Font{.size = 30, .system = true}, Size{}, HAlign::Centre, VAlign::Centre));
    label->setTextColor(textColor);
    // Wrapping has to come before the panel is added, since the panel takes its height from the
    // label: a label 60 high after wrapping gets a panel of 140.
    if (const float maxWidth = 0.8f * visibleRect().size.width; label->getContentSize().width > maxWidth)
        label->setDimensions({maxWidth, 0});
    addNineSlice(label, panelFile,
                 {.size = {0.8f * winSize().width, label->getContentSize().height + 80},
                  .at = centreOf(label),
                  .z = -1});

    const Vec2 target =
        centred ? winSize().centre() : Vec2{winSize().width / 2, 0.9f * visibleRect().size.height};
    // The panel is a child of the label, so it follows the label's movement, but it fades with the
    // label only because opacity cascades.
    label->setCascadeOpacityEnabled(true);
    label->setOpacity(0);
    label->setPosition(target - Vec2{0, slideDistance});
    label->runAction(act::spawn({act::fadeIn(0.1f), act::moveTo(0.6f, target, ease::elasticOut(0.7f))}));
    // Runs beside the slide, not after it: the 2.5 seconds of delay include the 0.6 of movement,
    // and with the fade of 0.5 the notice ends after 3 seconds.
    label->runAction(act::sequence(
        {act::delay(staySeconds), act::fadeOut(0.5f), act::call([this] { destroyInstance(); })}));
    return true;
}

} // namespace zimo
