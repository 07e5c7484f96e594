#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Node.h"
#include "game/rules/Types.h"

#include <string>

namespace zimo {

/// A message at its sender's seat. It removes itself after three seconds.
class ChatBubble : public Node {
public:
    static constexpr auto nodeName = "chatBubble";

    /// `seatCentre` is in the parent's coordinates, and becomes the node's position.
    bool init(Vec2 seatCentre, PlayerPosition corner);

    // Each fills the bubble, and so gives it its size, until it is removed.
    void removeSmiley(const std::string& picture);
    void removeMsgBox(const std::string& text);
    void removeChatBox(const std::string& text) { removeMsgBox(text); }

private:
    Node* bubble = nullptr;
};

} // namespace zimo
