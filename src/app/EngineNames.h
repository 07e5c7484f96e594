#pragma once

namespace engine {}

/// Game code uses the engine's names without their prefix.
namespace zimo {
using namespace engine;
}
