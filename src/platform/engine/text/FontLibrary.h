#pragma once

#include "engine/text/Font.h"

#include <pango/pango.h>

// The fonts behind every label. They are set up when the first text is laid out. Engine thread only.

namespace engine::fonts {

/// Measures in design units without hinting, so that one layout can be drawn at any density.
PangoContext* context();

/// The font's face and its fallbacks, without a size. A font file that cannot be read is logged once and
/// gives the default face.
const PangoFontDescription* describe(const Font& font);

} // namespace engine::fonts
