#pragma once

#include "ui/Makers.h"

// What the player card, the profile editor and its avatar picker share.

namespace zimo {

/// The sunken area that holds a panel's figures or pictures.
Node* addWell(Node* panel, const Placement& placement);

CustomButton* addSaveButton(Node* panel, Vec2 position, std::function<void()> onTap);

/// No picture for a code that is not in the country table.
SpriteFrame findFlag(const std::string& countryCode);

} // namespace zimo
