#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Node.h"

namespace zimo {

/// Adds a burst of coloured stars to the parent. It removes itself.
void throwConfetti(Node* parent, Vec2 centre);

} // namespace zimo
