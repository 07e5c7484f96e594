#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <SDL_image.h>

namespace engine {
namespace {

constexpr int jpegQuality = 90;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

/// The decoders take no notice of a read that fails, and would make up the rest of a partial file.
struct WatchedFile : SDL_RWops {
    explicit WatchedFile(SDL_RWops* opened) : SDL_RWops(*opened), file(opened) {
        read = [](SDL_RWops* stream, void* into, std::size_t size, std::size_t count) {
            auto& self = static_cast<WatchedFile&>(*stream);
            const std::size_t got = SDL_RWread(self.file, into, size, count);
            if (got == 0 && size * count > 0) {
                self.ranOut = true;
                std::memset(into, 0, size * count);
            }
            return got;
        };
    }
    WatchedFile(const WatchedFile&) = delete;
    ~WatchedFile() { SDL_RWclose(file); }

    SDL_RWops* file;
    bool ranOut = false;
};

/// A file may come from the network, so only the three decoders that the game needs get to see it.
Surface decode(const std::string& path) {
    // The library's lazy set-up is not safe to race for.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    SDL_RWops* opened = SDL_RWFromFile(path.c_str(), "rb");
    if (!opened)
        return own(nullptr);
    WatchedFile file(opened);
    Surface surface = own(IMG_isPNG(opened)    ? IMG_LoadPNG_RW(&file)
                          : IMG_isJPG(opened)  ? IMG_LoadJPG_RW(&file)
                          : IMG_isWEBP(opened) ? IMG_LoadWEBP_RW(&file)
                                               : nullptr);
    return file.ranOut ? own(nullptr) : std::move(surface);
}

/// A surface over the image's own pixels.
Surface viewOf(Image& image) {
    return own(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                  image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

Color straightAlpha(Color pixel) {
    if (pixel.a == 0)
        return pixel;
    const auto channel = [&](int value) {
        return static_cast<std::uint8_t>(std::min(value * 255 / pixel.a, 255));
    };
    return {channel(pixel.r), channel(pixel.g), channel(pixel.b), pixel.a};
}

} // namespace

Image::Image(int columns, int rows)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, colors::transparent) {}

bool Image::isOpaque() const {
    return std::ranges::all_of(pixels, [](Color pixel) { return pixel.a == 255; });
}

Image Image::halved() const {
    Image half(std::max(width / 2, 1), std::max(height / 2, 1));
    const Surface from = viewOf(const_cast<Image&>(*this)), to = viewOf(half);
    SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr);
    return half;
}

std::optional<Image> Image::load(const std::string& path) {
    const Surface surface = decode(path);
    if (!surface || surface->w <= 0 || surface->h <= 0 || std::max(surface->w, surface->h) > maxSide)
        return std::nullopt;
    Image image(surface->w, surface->h);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(surface.get(), nullptr, viewOf(image).get(), nullptr) != 0)
        return std::nullopt;
    if (surface->format->BytesPerPixel != 3) {
        // The one format that this call knows; only the place of its alpha, the last byte, matters.
        SDL_PremultiplyAlpha(image.width, image.height, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             image.width * 4, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), image.width * 4);
    }
    return image;
}

bool Image::save(const std::string& path) const {
    Image straight = *this;
    std::ranges::transform(pixels, straight.pixels.begin(), straightAlpha);
    const Surface surface = viewOf(straight);
    if (!surface)
        return false;
    return (path.ends_with(".jpg") ? IMG_SaveJPG(surface.get(), path.c_str(), jpegQuality)
                                   : IMG_SavePNG(surface.get(), path.c_str())) == 0;
}

} // namespace engine
