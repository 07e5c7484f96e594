#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

/// Where a draw list's upright quads paint only opaque pixels, and so hide whatever was drawn there
/// before them: the lower layers of a part of the view need not be drawn again.
class Occlusion {
public:
    /// For a view of that density, which decides how the list's pictures are sampled.
    Occlusion(const DrawList& list, float pixelsPerUnit);

    /// The parts of the area that the quads which begin at `vertex` or later do not hide, in a few
    /// rectangles; none when they hide it all.
    std::vector<Rect> shownParts(const Rect& area, std::size_t vertex) const;
    /// The first vertex that may show in the area; quads from there on hide all before it.
    std::size_t firstShownIn(const Rect& area) const;
    /// The last quad after `vertex` that hides at least half of the area alone: the part that it hides,
    /// and its first vertex.
    std::optional<std::pair<Rect, std::size_t>> mostlyHiding(const Rect& area, std::size_t vertex) const;

private:
    struct Cover {
        std::size_t vertex;
        Rect area;
    };

    /// Takes the covers that begin at `from` or later away from the area, the last first, until nothing
    /// is left: then it gives the first vertex of the cover that took the last piece.
    std::optional<std::size_t> takeAway(std::vector<Rect>& pieces, std::size_t from) const;

    std::vector<Cover> covers;
};

} // namespace engine
