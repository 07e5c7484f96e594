/*
 * Shows one chat message beside a seat for a short time. init places the node, its arrow and a
 * frame that has no content yet, and one of the fill methods then adds a picture or a text and
 * sizes the frame to suit. init has to run first, since the fill methods work on the frame it
 * creates.
 */
#include "online/chat/ChatBubble.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/Makers.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr float shownSeconds = 3;
// Kept free on both sides of the text, so it is taken twice from the widest line.
constexpr float textPadding = 24;

/// The top seats' bubble hangs down from the corner, where the others' stands up, so that it stays in view.
Vec2 bubbleAnchor(PlayerPosition corner) {
    switch (corner) {
    case BOTTOM_LEFT: return anchor::bottomLeft;
    case TOP_LEFT: return anchor::topLeft;
    default: return anchor::bottomRight;
    }
}

} // namespace

bool ChatBubble::init(Vec2 seatCentre, PlayerPosition corner) {
    setName(nodeName);
    setPosition(seatCentre);
    addSprite(this, "info_arrow.png", {.at = {0, 76}, .anchor = anchor::topRight, .scale = 0.5f})
        ->setFlippedY(true);
    const bool onLeft = corner == BOTTOM_LEFT || corner == TOP_LEFT;
    bubble = addNineSlice(this, "info_border-3.png",
                          {.at = {onLeft ? -45.f : 45.f, 65}, .anchor = bubbleAnchor(corner)});
    runAction(act::sequence({act::delay(shownSeconds), act::removeSelf()}));
    return true;
}

void ChatBubble::removeSmiley(const std::string& picture) {
    // The size is set first because centreOf depends on it.
    bubble->setContentSize(visibleRect().size.scaled(0.2f, 0.08f));
    addSprite(bubble, picture, {.at = centreOf(bubble), .scale = 0.7f});
}

void ChatBubble::removeMsgBox(const std::string& text) {
    const Size view = visibleRect().size;
    const float widest = 0.85f * view.width;
    Label* label = addLabel(bubble, text, {.size = 25, .maxWidth = widest - 2 * textPadding});
    // In a view 1000 wide, a text of 400 gets a frame of 600. One of 700 would need 1050 and is
    // held at 850, and a very short one still gets 200.
    const float width = std::clamp(1.5f * label->getBoundingBox().size.width, 0.2f * view.width, widest);
    bubble->setContentSize({width, 0.08f * view.height});
    label->setPosition(centreOf(bubble));
}

} // namespace zimo
