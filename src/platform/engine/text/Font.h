#pragma once

#include <string>

namespace engine {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

struct Font {
    /// A font file on the search paths, or for a system font its family. Either way, characters that the
    /// font lacks come from the system's other fonts. A system font named after a font file is that file's
    /// face where it has the characters, and an empty or unknown family is the default one.
    std::string name;
    float size = 12;
    bool system = false;
};

} // namespace engine
