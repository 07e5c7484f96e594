#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/render/GlBackend.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <numeric>
#include <set>

#include <GLES2/gl2.h>

namespace engine {
namespace {

// Large pictures are drawn near their design size, so they go without mipmaps, and a small window gets
// them halved. That saves most of the game's memory, and of a software renderer's time.
constexpr int largePixelCount = 500'000;
constexpr float mostPixelsPerUnitForHalving = 1.1f;

int uploadCount = 0;
/// Where `load` notes the names it is given, while a `namesLoadedBy` runs.
std::vector<std::string>* loadedNames = nullptr;
int readCount = 0;

auto& cache() {
    static auto& textures = *new std::map<std::string, RefPtr<Texture>, std::less<>>();
    return textures;
}

/// By full path. At exit its destructor waits for any that nobody has taken.
/// A picture read ahead, and the task that reads it, which the end of the process waits for.
struct Preload {
    std::future<RefPtr<Texture>> result;
    std::future<void> task;
};
std::map<std::string, Preload> preloads;
/// The preloads that are uploaded already, and wait in `preloads` to be taken.
std::set<std::string, std::less<>> uploadedAhead;

bool hasArrived(const std::future<RefPtr<Texture>>& preload) {
    return preload.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool supportsMipmapsOfAnySize() {
    static const bool supported = std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
                                      .find("GL_OES_texture_npot") != std::string_view::npos;
    return supported;
}

/// Where nothing is drawn, a picture's size is all that counts, and a PNG file begins with it. Null for any
/// other file, and for one that is cut short.
RefPtr<Texture> withoutPixels(const std::string& fullPath) {
    std::array<char, 24> header{};
    std::array<char, 8> lastChunk{};
    std::ifstream file(fullPath, std::ios::binary);
    file.read(header.data(), header.size()).seekg(-std::ssize(lastChunk), std::ios::end);
    file.read(lastChunk.data(), lastChunk.size());
    if (std::string_view(header.data(), 4) != "\x89PNG" || std::string_view(lastChunk.data(), 4) != "IEND")
        return nullptr;

    const auto numberAt = [&](std::size_t offset) {
        return std::accumulate(&header[offset], &header[offset] + 4, std::int64_t{0},
                               [](std::int64_t sum, unsigned char byte) { return sum * 256 + byte; });
    };
    const auto [shorter, longer] = std::minmax({numberAt(16), numberAt(20)});
    if (shorter == 0 || longer > Image::maxSide)
        return nullptr;
    Image outline;
    outline.width = static_cast<int>(numberAt(16));
    outline.height = static_cast<int>(numberAt(20));
    return makeOwned<Texture>(std::move(outline), filePixelsPerUnit, fullPath);
}

} // namespace

Texture::Texture(Image pixels, float pixelsPerUnit, std::string file)
    : image(std::move(pixels)), path(std::move(file)), size{static_cast<float>(image.width) / pixelsPerUnit,
                                                            static_cast<float>(image.height) / pixelsPerUnit},
      large(!path.empty() && image.width * image.height >= largePixelCount) {}

Texture::~Texture() {
    if (name != 0 && gl::isAvailable())
        glDeleteTextures(1, &name);
}

Texture* Texture::load(std::string_view file) {
    if (loadedNames && std::ranges::find(*loadedNames, file) == loadedNames->end())
        loadedNames->emplace_back(file);
    if (const auto cached = cache().find(file); cached != cache().end())
        return cached->second;
    const std::string fileName(file);
    const std::string fullPath = files::fullPathFor(file);
    auto preloaded = preloads.extract(fullPath);
    uploadedAhead.erase(fullPath);
    RefPtr<Texture> texture = preloaded           ? preloaded.mapped().result.get()
                              : gl::isAvailable() ? nullptr
                                                  : withoutPixels(fullPath);
    if (!texture && !fullPath.empty()) {
        ++readCount;
        texture = read(fullPath);
    }
    if (!texture) {
        warn("%s picture: %s", fullPath.empty() ? "Missing" : "Unreadable", fileName.c_str());
        return nullptr;
    }
    return cache()[fileName] = texture;
}

RefPtr<Texture> Texture::read(const std::string& fullPath) {
    std::optional<Image> pixels = Image::load(fullPath);
    return pixels ? makeOwned<Texture>(std::move(*pixels), filePixelsPerUnit, fullPath) : nullptr;
}

void Texture::preload(const std::string& fullPath) {
    uploadedAhead.erase(fullPath);
    auto promise = std::make_shared<std::promise<RefPtr<Texture>>>();
    std::future<RefPtr<Texture>> result = promise->get_future();
    preloads[fullPath] = {std::move(result), std::async(std::launch::async, [fullPath, promise] {
                              RefPtr<Texture> texture = read(fullPath);
                              if (texture)
                                  texture->prepare(texture->large);
                              promise->set_value(std::move(texture));
                              // Wakes an engine thread that sleeps, to upload it, once it can be had.
                              runOnEngineThread([] {});
                          })};
}

bool Texture::uploadArrived() {
    // Each preload that is uploaded is one of `preloads`.
    if (uploadedAhead.size() == preloads.size() || !gl::isAvailable())
        return false;
    bool uploaded = false;
    for (auto& [path, preload] : preloads) {
        if (uploadedAhead.contains(path) || !hasArrived(preload.result))
            continue;
        if (uploaded)
            return true;
        // Taken out of its future and put back into one that is ready, for `load` to take.
        RefPtr<Texture> texture = preload.result.get();
        if (texture)
            texture->bind(director().getPixelsPerUnit());
        std::promise<RefPtr<Texture>> ready;
        ready.set_value(std::move(texture));
        preload.result = ready.get_future();
        uploadedAhead.insert(path);
        uploaded = true;
    }
    return false;
}

std::vector<std::string> Texture::namesLoadedBy(const std::function<void()>& build) {
    std::vector<std::string> names;
    std::vector<std::string>* const outer = std::exchange(loadedNames, &names);
    build();
    loadedNames = outer;
    return names;
}

void Texture::warm(std::string_view file) {
    if (cache().contains(file))
        return;
    const std::string fullPath = files::fullPathFor(file);
    if (!fullPath.empty() && !preloads.contains(fullPath))
        preload(fullPath);
}

void Texture::forget(std::string_view file) {
    cache().erase(std::string(file));
}

void Texture::forgetUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

std::string_view Texture::getFileName() const {
    return std::string_view(path).substr(path.rfind('/') + 1);
}

bool Texture::isOpaque() {
    if (!opaque)
        prepare(halved);
    return *opaque;
}

void Texture::bind(float viewPixelsPerUnit) {
    const bool first = name == 0;
    if (first)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool halve = large && viewPixelsPerUnit <= mostPixelsPerUnitForHalving;
    if (first || halve != halved)
        upload(halve);
}

void Texture::prepare(bool halve) {
    // GL keeps the only copy, so the file is read again when the window crosses the size for halving.
    if (image.pixels.empty() || (halved && !halve)) {
        image = Image::load(path).value_or(Image(1, 1));
        halved = false;
        mipmaps.clear();
    }
    if (halve && !halved) {
        image = image.halved();
        mipmaps.clear();
    }
    halved = halve;
    if (!opaque)
        opaque = image.isOpaque();
    // A software renderer takes a millisecond or more to make them itself, with a pause for its threads
    // at each level; halving here takes a tenth of that, and may be done on another thread.
    const bool made = opaqueLevels.empty() || pixelSize != std::pair(image.width, image.height) ||
                      (!large && mipmaps.empty());
    if (!large && mipmaps.empty()) {
        for (const Image* level = &image; level->width > 1 || level->height > 1; level = &mipmaps.back())
            mipmaps.push_back(level->halved());
    }
    if (made)
        findOpaqueLevels();
}

void Texture::findOpaqueLevels() {
    pixelSize = {image.width, image.height};
    opaqueLevels.clear();
    lastOpaqueCoordinates.first = -1;
    for (std::size_t level = 0; level <= mipmaps.size(); ++level) {
        const Image& picture = level == 0 ? image : mipmaps[level - 1];
        // Linear filtering reaches half a pixel beyond the point sampled; the other half is for rounding.
        const float across = 1.0f / static_cast<float>(picture.width);
        const float up = 1.0f / static_cast<float>(picture.height);
        std::vector<Rect> areas;
        for (const Rect& area : picture.opaqueAreas())
            if (area.size.width > 2 * across && area.size.height > 2 * up)
                areas.push_back({area.origin + Vec2{across, up},
                                 {area.size.width - 2 * across, area.size.height - 2 * up}});
        opaqueLevels.push_back(std::move(areas));
    }
}

const std::vector<Rect>& Texture::opaqueCoordinates(float picturePixelsPerViewPixel) {
    if (!opaque)
        prepare(halved);
    auto& [asked, areas] = lastOpaqueCoordinates;
    if (asked == picturePixelsPerViewPixel)
        return areas;
    asked = picturePixelsPerViewPixel;
    areas.clear();
    if (opaqueLevels.empty() || opaqueLevels.front().empty())
        return areas;
    // The renderer takes the level nearest to the one that the bias of the picture program asks for, or
    // a finer one where the picture is drawn narrower one way than the other; the next coarser level may
    // come out of its rounding too.
    const int last = mipmapped ? static_cast<int>(opaqueLevels.size()) - 1 : 0;
    const float wanted = std::log2(std::max(picturePixelsPerViewPixel, 1e-6f)) - 0.49f;
    const int highest = std::clamp(static_cast<int>(std::ceil(wanted)) + 1, 0, last);
    // Each level has its rectangles in the same order, so the nth of one lies within the nth of another.
    areas = opaqueLevels.front();
    for (int level = 1; level <= highest; ++level) {
        const std::vector<Rect>& ofLevel = opaqueLevels[static_cast<std::size_t>(level)];
        for (std::size_t n = 0; n < areas.size(); ++n)
            areas[n] = n < ofLevel.size() ? intersection(areas[n], ofLevel[n]) : Rect{};
    }
    std::erase_if(areas, [](const Rect& area) { return area.size.isEmpty(); });
    return areas;
}

std::pair<int, int> Texture::getPixelSize() {
    if (!opaque)
        prepare(halved);
    return pixelSize;
}

void Texture::upload(bool halve) {
    prepare(halve);
    const Image pixels = std::exchange(image, {});
    const std::vector<Image> levels = std::exchange(mipmaps, {});
    ++uploadCount;
    const auto send = [](int level, const Image& picture) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.pixels.data());
    };
    send(0, pixels);
    mipmapped = !levels.empty() && supportsMipmapsOfAnySize();
    lastOpaqueCoordinates.first = -1;
    for (std::size_t level = 0; mipmapped && level < levels.size(); ++level)
        send(static_cast<int>(level) + 1, levels[level]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int Texture::getUploadCount() {
    return uploadCount;
}

int Texture::getReadCount() {
    return readCount;
}

} // namespace engine
