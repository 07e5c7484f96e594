#pragma once

#include "support/Harness.h"

namespace test {

/// Does what a player would do to get to the menu with nothing open above it: waits for loaders, presses
/// the back key, and agrees to leave. False when no way has led there within a minute of stepped time.
[[nodiscard]] bool returnToMenu(Harness& device);

} // namespace test
