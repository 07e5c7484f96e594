#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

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

namespace {

/// Whether a pixel is opaque, seen along rows, or along columns when `transposed`.
struct OpaqueGrid {
    const Image& image;
    bool transposed;

    int width() const { return transposed ? image.height : image.width; }
    int height() const { return transposed ? image.width : image.height; }
    bool at(int x, int y) const { return (transposed ? image.at(y, x) : image.at(x, y)).a == 255; }

    /// Row y's run of opaque pixels through column x, as [first, last]; first > last when there is none.
    std::pair<int, int> runThrough(int x, int y) const {
        if (y < 0 || y >= height() || !at(x, y))
            return {1, 0};
        int first = x, last = x;
        while (first > 0 && at(first - 1, y))
            --first;
        while (last + 1 < width() && at(last + 1, y))
            ++last;
        return {first, last};
    }

    /// As fractions of the picture, from its top left; [first, last] across rows [top, bottom].
    Rect fractions(int first, int last, int top, int bottom) const {
        const auto w = static_cast<float>(width()), h = static_cast<float>(height());
        const Rect r{{static_cast<float>(first) / w, static_cast<float>(top) / h},
                     {static_cast<float>(last - first + 1) / w, static_cast<float>(bottom - top + 1) / h}};
        return transposed ? Rect{{r.origin.y, r.origin.x}, {r.size.height, r.size.width}} : r;
    }

    /// The centre row's whole run, with the rows about it whose runs hold it all.
    Rect widest() const {
        const int x = width() / 2, y = height() / 2;
        // Not a structured binding, which clang before 16 cannot capture.
        int first = 0, last = 0;
        std::tie(first, last) = runThrough(x, y);
        const auto holds = [&](int row) {
            const auto [rowFirst, rowLast] = runThrough(x, row);
            return rowFirst <= first && rowLast >= last;
        };
        int top = y, bottom = y;
        while (holds(top - 1))
            --top;
        while (holds(bottom + 1))
            ++bottom;
        return fractions(first, last, top, bottom);
    }

    /// Rows join the centre's one at a time, on the side whose run keeps the rectangle the wider, and the
    /// largest rectangle on the way is kept.
    Rect largest() const {
        const int x = width() / 2;
        int top = height() / 2, bottom = top;
        int first = 0, last = 0;
        std::tie(first, last) = runThrough(x, top);
        std::tuple best{static_cast<long>(last - first + 1), first, last, top, bottom};
        while (first <= last) {
            const auto narrowed = [&](int y) {
                const auto [rowFirst, rowLast] = runThrough(x, y);
                return std::pair(std::max(first, rowFirst), std::min(last, rowLast));
            };
            const auto above = narrowed(top - 1), below = narrowed(bottom + 1);
            const bool up = above.second - above.first >= below.second - below.first;
            std::tie(first, last) = up ? above : below;
            (up ? top : bottom) += up ? -1 : 1;
            const long area = static_cast<long>(last - first + 1) * (bottom - top + 1);
            if (first <= last && area > std::get<0>(best))
                best = {area, first, last, top, bottom};
        }
        const auto [area, bestFirst, bestLast, bestTop, bestBottom] = best;
        return fractions(bestFirst, bestLast, bestTop, bestBottom);
    }
};

} // namespace

std::vector<Rect> Image::opaqueAreas() const {
    if (pixels.empty() || at(width / 2, height / 2).a != 255)
        return {};
    const OpaqueGrid rows{*this, false}, columns{*this, true};
    return {rows.largest(), rows.widest(), columns.widest()};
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
