#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"

#include <map>
#include <optional>

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace engine::fonts {
namespace {

// Named so that every system that has them shows the same faces; the "UI" ones are cut for low lines.
constexpr const char* fallbackFamilies =
    "Noto Sans,Noto Sans Arabic UI,Noto Sans Arabic,Noto Sans Devanagari,WenQuanYi Micro Hei,sans-serif";

struct Face {
    std::string family;
    int weight = PANGO_WEIGHT_NORMAL;
};

PangoContext* makeContext() {
    PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(made, false);
    return made;
}

std::optional<Face> addFontFile(const std::string& path) {
    PangoFontMap* fontMap = pango_context_get_font_map(context());
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    if (path.empty() || !PANGO_IS_FC_FONT_MAP(fontMap) || !FcConfigAppFontAddFile(nullptr, file))
        return {};
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));

    const FcFontSet* added = FcConfigGetFonts(nullptr, FcSetApplication);
    if (!added || added->nfont == 0)
        return {};
    const FcPattern* pattern = added->fonts[added->nfont - 1];
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return Face{reinterpret_cast<const char*>(family), FcWeightToOpenType(weight)};
}

Face findFace(const Font& font) {
    if (font.name.empty())
        return {};
    if (const std::optional<Face> face = addFontFile(files::fullPathFor(font.name)))
        return *face;
    if (font.system)
        return {utf8::sanitized(font.name)};
    warn("Unreadable font: %s", font.name.c_str());
    return {};
}

} // namespace

PangoContext* context() {
    static PangoContext* const shared = makeContext();
    return shared;
}

const PangoFontDescription* describe(const Font& font) {
    static auto& known = *new std::map<std::string, PangoFontDescription*>();
    PangoFontDescription*& description = known[font.name];
    if (!description) {
        const Face face = findFace(font);
        const std::string families = (face.family.empty() ? "" : face.family + ",") + fallbackFamilies;
        description = pango_font_description_new();
        pango_font_description_set_family(description, families.c_str());
        pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
    }
    return description;
}

} // namespace engine::fonts

/// Fontconfig links its records by offsets, which the leak checker cannot follow: live ones look lost.
extern "C" const char* __lsan_default_suppressions() {
    // D-Bus, which SDL starts, loses a buffer when it looks for a session bus.
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

/// What was suppressed is known, and a list of it at every exit would bury a program's own output.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
