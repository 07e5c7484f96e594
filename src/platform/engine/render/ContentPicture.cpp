#include "engine/render/ContentPicture.h"

#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace {

/// Content has no bounds of its own, so its shapes are gathered in a space far larger than any picture.
constexpr float reach = 1e5f;
constexpr Rect everywhere{{-reach, -reach}, {2 * reach, 2 * reach}};

/// A picture that the view needs sharper by more than this is made again, and so is one whose view has
/// shrunk by more than this.
constexpr float blurThatMayShow = 1.01f;

/// On a picture of its own, content can only blend over what it drew itself.
bool blendsOnItsOwn(const DrawList& list) {
    return std::ranges::all_of(list.batches, [](const DrawList::Batch& batch) {
        return batch.state.blend == BlendFunc{} || batch.state.blend == replaceBlend;
    });
}

/// How many units of the world a unit of the content spans, along its longer axis.
float scaleOf(const Transform& toWorld) {
    return std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
}

} // namespace

bool ContentPicture::draw(Renderer& renderer, const Transform& toWorld,
                          const std::function<void(Renderer&)>& content) {
    const float viewDensity = renderer.getPixelsPerUnit();
    const float wanted = viewDensity * scaleOf(toWorld);
    if (!(wanted > 0 && std::isfinite(wanted)))
        return false;
    Renderer own;
    own.begin(everywhere);
    content(own);
    const DrawList& list = own.getDrawList();
    if (list != seen) {
        seen = list;
        seenSince = renderer.getFrame();
    }
    const bool stood = seenSince < renderer.getFrame();
    // A picture made for a larger window has more pixels than it needs, and filtering them down softens
    // it. Content that merely shrinks, as a pulsing button does before it grows again, keeps its picture:
    // made anew as it shrank, it would be made anew at every step of its growing too.
    const bool viewShrank = viewDensity * blurThatMayShow < madeForView;
    const bool current =
        list == pictured && density > 0 && wanted <= density * blurThatMayShow && !viewShrank;
    // Made anew for the smaller window, it keeps the size that it had to the content, so that a pulse
    // caught small does not make it again as it grows.
    const float needed =
        list == pictured && viewShrank ? std::max(wanted, density * viewDensity / madeForView) : wanted;
    if (!current && !(stood && make(list, toWorld, renderer.getDrawList().visible, viewDensity, needed)))
        return false;
    if (refused)
        return false;
    if (frame)
        renderer.drawPicture(toWorld, area, frame, {});
    return true;
}

bool ContentPicture::make(const DrawList& list, const Transform& toWorld, const Rect& visible,
                          float viewDensity, float wanted) {
    if (!blendsOnItsOwn(list))
        return false;
    pictured = list;
    density = wanted;
    madeForView = viewDensity;
    refused = false;
    frame = {};
    if (list.vertices.empty())
        return true;
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vertex& vertex : list.vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    // A pixel to spare on each side keeps the picture's edge transparent, so that filtering fades it
    // as it fades the content's own edges.
    Vec2 origin = low - Vec2{1 / wanted, 1 / wanted};
    // Upright content at one scale has its pixels laid on the view's as they lie now: drawn where it
    // was made, the picture shows just what the content would.
    if (toWorld.b == 0 && toWorld.c == 0 && toWorld.a > 0 && toWorld.a == toWorld.d) {
        const auto onViewPixel = [&](float point, float shift, float visibleLow) {
            const float pixel = std::floor((toWorld.a * point + shift - visibleLow) * viewDensity) - 1;
            return (pixel / viewDensity + visibleLow - shift) / toWorld.a;
        };
        origin = {onViewPixel(low.x, toWorld.tx, visible.left()),
                  onViewPixel(low.y, toWorld.ty, visible.bottom())};
    }
    const auto pixels = [&](float from, float to) {
        return static_cast<int>(std::ceil((to - from) * wanted)) + 1;
    };
    const int width = pixels(origin.x, high.x), height = pixels(origin.y, high.y);
    if (width > Image::maxSide || height > Image::maxSide) {
        density = 0;
        return false;
    }

    area = {origin, {static_cast<float>(width) / wanted, static_cast<float>(height) / wanted}};
    DrawList own = list;
    own.visible = area;
    for (DrawList::Batch& batch : own.batches) {
        if (batch.state.clip == everywhere)
            batch.state.clip = area;
    }
    std::optional<Image> drawn = gl::drawToImage(own, width, height);
    // GL refuses what it lacks the memory for: the content is drawn as it is until it changes, or needs
    // another picture, rather than tried again at every frame.
    refused = !drawn;
    if (drawn)
        frame = {makeOwned<Texture>(std::move(*drawn), wanted)};
    return !refused;
}

} // namespace engine
