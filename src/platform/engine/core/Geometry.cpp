/*
 * Computes the overlap of rectangles, and builds, combines and inverts 2D affine transforms.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

Rect intersection(const Rect& a, const Rect& b) {
    const Vec2 origin{std::max(a.left(), b.left()), std::max(a.bottom(), b.bottom())};
    const Size size{std::min(a.right(), b.right()) - origin.x, std::min(a.top(), b.top()) - origin.y};
    // Rectangles that merely touch also give the default `Rect`, so no negative size gets out.
    return size.isEmpty() ? Rect{} : Rect{origin, size};
}

Transform Transform::placing(Vec2 position, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float sine = std::sin(radians), cosine = std::cos(radians);
    // At 90 degrees the sine is 1, so (1, 0) goes to (0, -1): clockwise, as y points up.
    return {cosine, -sine, sine, cosine, position.x, position.y};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 p = apply(rect.at(0, 0)), q = apply(rect.at(1, 0));
    const Vec2 r = apply(rect.at(0, 1)), s = apply(rect.at(1, 1));
    // After a turn any corner may be the leftmost or the lowest.
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {{left, bottom}, {right - left, top - bottom}};
}

Transform Transform::operator*(const Transform& inner) const {
    const Vec2 origin = apply(Vec2{inner.tx, inner.ty});
    return {.a = a * inner.a + c * inner.b,
            .b = b * inner.a + d * inner.b,
            .c = a * inner.c + c * inner.d,
            .d = b * inner.c + d * inner.d,
            .tx = origin.x,
            .ty = origin.y};
}

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    const float k = determinant != 0 ? 1 / determinant : std::numeric_limits<float>::quiet_NaN();
    // Doubling and then adding 6 to x has determinant 4, so k is 0.25 and the inverse has a = 0.5
    // and tx = -3: 10 goes back to 2.
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

} // namespace engine
