/*
 * Finds named pictures within sprite sheets. `loadSpriteSheet` parses a property list, loads its
 * picture and stores each frame as a texture with an area in fractions; `findSpriteFrame` then
 * looks in that cache alone, so the sheet must be loaded first. `warmSpriteSheet` only starts the
 * reading of the picture and leaves the cache as it is.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <cstdio>
#include <map>
#include <set>

#include <pugixml.hpp>

namespace engine {
namespace {

struct FrameCache {
    std::set<std::string, std::less<>> sheets;
    std::map<std::string, SpriteFrame, std::less<>> frames;
};

FrameCache& cache() {
    static auto* instance = new FrameCache();
    return *instance;
}

/// In a property list's dictionary, each value follows its key.
pugi::xml_node member(pugi::xml_node dictionary, std::string_view name) {
    for (const pugi::xml_node key : dictionary.children("key")) {
        if (key.child_value() == name)
            return key.next_sibling();
    }
    // An empty node gives empty text and no children, so lookups can be chained without checks.
    return {};
}

/// Reads "{{x,y},{width,height}}", in pixels, as fractions of the sheet.
std::optional<Rect> parseArea(const char* text, Size sheet) {
    int x = 0, y = 0, width = 0, height = 0;
    // On a sheet of 200 by 100, "{{20,10},{100,50}}" gives origin (0.1, 0.1) and size (0.5, 0.5).
    // Five characters a number keep the values within an int.
    if (std::sscanf(text, "{{%5d,%5d},{%5d,%5d}}", &x, &y, &width, &height) != 4)
        return std::nullopt;
    const auto across = [&](int pixels) { return static_cast<float>(pixels) / sheet.width; };
    const auto down = [&](int pixels) { return static_cast<float>(pixels) / sheet.height; };
    return Rect{{across(x), down(y)}, {across(width), down(height)}};
}

// The view points into the document, which must outlive it.
std::string_view pictureOf(pugi::xml_node sheet) {
    return member(member(sheet, "metadata"), "textureFileName").child_value();
}

} // namespace

Size SpriteFrame::getSize() const {
    return texture ? texture->getSize().scaled(area.size.width, area.size.height) : Size{};
}

Vec2 SpriteFrame::textureCoordinates(Vec2 fractions) const {
    // The area counts from the top, so the height is flipped: with an area from 0.25 to 0.75, the
    // picture's bottom is at 0.75.
    return area.at(fractions.x, 1 - fractions.y);
}

SpriteFrame loadPicture(std::string_view file) {
    return {Texture::load(file)};
}

bool loadSpriteSheet(std::string_view plistFile) {
    if (cache().sheets.contains(plistFile))
        return true;
    pugi::xml_document document;
    document.load_string(files::readText(plistFile).c_str());
    const pugi::xml_node root = document.child("plist").child("dict");
    Texture* texture = root ? Texture::load(pictureOf(root)) : nullptr;
    if (!texture) {
        warn("Missing sprite sheet: %s", std::string(plistFile).c_str());
        return false;
    }

    for (const pugi::xml_node key : member(root, "frames").children("key")) {
        const char* text = member(key.next_sibling(), "frame").child_value();
        // The texture's size is in units; two pixels to a unit give back the file's pixels, which
        // the list counts in. A frame that does not parse is skipped, and a name already cached is
        // replaced.
        if (const auto area = parseArea(text, texture->getSize() * filePixelsPerUnit))
            cache().frames[key.child_value()] = {texture, *area};
    }
    // Noted only on success, so a sheet that failed is tried again.
    cache().sheets.emplace(plistFile);
    return true;
}

void warmSpriteSheet(std::string_view plistFile) {
    if (cache().sheets.contains(plistFile))
        return;
    pugi::xml_document document;
    document.load_string(files::readText(plistFile).c_str());
    if (const std::string_view picture = pictureOf(document.child("plist").child("dict")); !picture.empty())
        Texture::warm(picture);
}

SpriteFrame findSpriteFrame(std::string_view name) {
    const auto frame = cache().frames.find(name);
    return frame != cache().frames.end() ? frame->second : SpriteFrame{};
}

} // namespace engine
