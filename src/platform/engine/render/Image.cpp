#include "engine/render/Image.h"

#include <algorithm>
#include <memory>

#include <SDL_image.h>

namespace engine {
namespace {

constexpr int jpegQuality = 90;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

/// A file may come from the network, so only the three decoders that the game needs get to see it.
Surface decode(const std::string& path) {
    // The library's lazy set-up is not safe to race for.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return own(nullptr);
    SDL_Surface* surface = IMG_isPNG(file)    ? IMG_LoadPNG_RW(file)
                           : IMG_isJPG(file)  ? IMG_LoadJPG_RW(file)
                           : IMG_isWEBP(file) ? IMG_LoadWEBP_RW(file)
                                              : nullptr;
    SDL_RWclose(file);
    return own(surface);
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
