/*
 * Draws part of a picture as a fan. `draw` turns the percentage into a share from 0 to 1, gets an
 * outline in unit coordinates from `sector` or `strip`, and uses each point twice: scaled to the
 * content size as a position, and as it is for the place in the picture.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// Where a ray from the unit square's centre meets its edge, `turns` clockwise from the top.
Vec2 edgePoint(float turns) {
    const float radians = 2 * std::numbers::pi_v<float> * turns;
    const Vec2 ray{std::sin(radians), std::cos(radians)};
    // Dividing by the longer component stretches the ray to the square's edge: an eighth of a turn
    // gives (0.5, 0.5) from the centre, the top right corner.
    return anchor::centre + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
}

std::vector<Vec2> sector(float share, bool anticlockwise) {
    const float sense = anticlockwise ? -1 : 1;
    std::vector<Vec2> outline{anchor::centre, anchor::top};
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        // Corners already passed keep the outline on the square's edge: at share 0.5 it runs
        // centre, top, both right corners, bottom.
        if (corner < share)
            outline.push_back(edgePoint(sense * corner));
    }
    outline.push_back(edgePoint(sense * share));
    return outline;
}

std::vector<Vec2> strip(float share) {
    return {{0, 0}, {share, 0}, {share, 1}, {0, 1}};
}

} // namespace

bool ProgressTimer::init(std::string_view file, Type shape) {
    frame = loadPicture(file);
    type = shape;
    setAnchorPoint(anchor::centre);
    setContentSize(frame.getSize());
    return static_cast<bool>(frame);
}

void ProgressTimer::setPercentage(float value) {
    percentage = std::clamp(value, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& renderer, const Transform& toWorld) {
    const float share = percentage / 100;
    std::vector<Renderer::Corner> corners;
    for (const Vec2 point : type == Type::Radial ? sector(share, reversed) : strip(share))
        corners.push_back({getContentSize().at(point.x, point.y), point});
    renderer.drawFan(toWorld, corners, frame, getPaint());
}

} // namespace engine
