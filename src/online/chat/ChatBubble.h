#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Node.h"
#include "game/rules/Types.h"
#include "online/chat/ChatMessage.h"

namespace zimo {

/// A message at its sender's seat. It removes itself after three seconds.
class ChatBubble : public Node {
public:
    static constexpr auto nodeName = "chatBubble";

    /// `seatCentre` is in the parent's coordinates, and becomes the node's position.
    bool init(const ChatMessage& message, Vec2 seatCentre, PlayerPosition corner);
};

} // namespace zimo
