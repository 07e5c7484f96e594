#pragma once

#include <cstdint>

namespace engine {

/// A colour whose channels are not multiplied by its alpha; opaque unless said otherwise.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    /// Channel by channel, with 255 as 1.
    constexpr Color operator*(Color other) const {
        const auto times = [](int x, int y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
        return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
    }
    constexpr Color premultiplied() const { return *this * Color{a, a, a, 255}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color transparent{0, 0, 0, 0};
inline constexpr Color black{0, 0, 0}, grey{128, 128, 128}, white{255, 255, 255};
inline constexpr Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
} // namespace colors

} // namespace engine
