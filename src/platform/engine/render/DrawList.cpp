#include "engine/render/DrawList.h"

#include "engine/render/Occlusion.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <span>

namespace engine {
namespace {

/// How many vertices, with their states, two lists share from their start. `Batches` and `Vertices` run
/// forwards or backwards alike.
template <class Batches, class Vertices>
std::size_t sharedRun(const Batches& before, const Batches& after, const Vertices& beforeVertices,
                      const Vertices& afterVertices) {
    std::size_t shared = 0;
    for (auto one = before.begin(), other = after.begin(); one != before.end() && other != after.end();
         ++one, ++other) {
        if (one->state != other->state)
            break;
        const auto count = static_cast<std::size_t>(std::min(one->vertexCount, other->vertexCount));
        const auto start = beforeVertices.begin() + static_cast<std::ptrdiff_t>(shared);
        const auto [end, _] = std::mismatch(start, start + static_cast<std::ptrdiff_t>(count),
                                            afterVertices.begin() + static_cast<std::ptrdiff_t>(shared));
        shared += static_cast<std::size_t>(end - start);
        if (end != start + static_cast<std::ptrdiff_t>(count) || one->vertexCount != other->vertexCount)
            break;
    }
    return shared;
}

/// A list seen from its end: clang 14 cannot read libstdc++ 12's `std::views::reverse`.
template <class List>
struct Backwards {
    const List& list;
    auto begin() const { return list.rbegin(); }
    auto end() const { return list.rend(); }
};
template <class List>
Backwards(const List&) -> Backwards<List>;

struct Bounds {
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void extend(std::span<const Vertex> vertices) {
        for (const Vertex& vertex : vertices) {
            low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
            high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        }
    }
    bool isEmpty() const { return low.x > high.x; }
    Rect toRect() const { return {low, {high.x - low.x, high.y - low.y}}; }
};

/// Each vertex's state, for the vertices from `first` on.
std::vector<const DrawState*> statesFrom(const DrawList& list, std::size_t first) {
    std::vector<const DrawState*> states;
    states.reserve(list.vertices.size() - first);
    std::size_t index = 0;
    for (const DrawList::Batch& batch : list.batches) {
        for (int vertex = 0; vertex < batch.vertexCount; ++vertex, ++index) {
            if (index >= first)
                states.push_back(&batch.state);
        }
    }
    return states;
}

float areaOf(const Rect& rect) {
    return rect.size.width * rect.size.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const Vec2 low{std::min(a.left(), b.left()), std::min(a.bottom(), b.bottom())};
    const Vec2 high{std::max(a.right(), b.right()), std::max(a.top(), b.top())};
    return {low, {high.x - low.x, high.y - low.y}};
}

/// How much more there is to draw in a box around both than in the two.
float growth(const Rect& a, const Rect& b) {
    return areaOf(unite(a, b)) - areaOf(a) - areaOf(b);
}

/// Where lists of as many triangles differ, a box around each group of changed triangles that lie
/// together: a pixel that none of the changed triangles covers, before or after, is covered by the same
/// triangles in the same order. Of each box, only what `shown` gives of it is added, as what the lists
/// draw from the vertex after the group's last triangle on may hide the rest.
void addByTriangle(std::vector<Rect>& areas, const DrawList& before, const DrawList& after, std::size_t first,
                   std::size_t count,
                   const std::function<std::vector<Rect>(const Rect&, std::size_t)>& shown) {
    const auto beforeStates = statesFrom(before, first), afterStates = statesFrom(after, first);
    std::vector<std::pair<Rect, std::size_t>> groups;
    for (std::size_t triangle = 0; triangle + 3 <= count; triangle += 3) {
        bool same = true;
        for (std::size_t corner = triangle; corner < triangle + 3; ++corner)
            same = same && before.vertices[first + corner] == after.vertices[first + corner] &&
                   *beforeStates[corner] == *afterStates[corner];
        if (same)
            continue;
        Bounds bounds;
        bounds.extend(std::span(before.vertices).subspan(first + triangle, 3));
        bounds.extend(std::span(after.vertices).subspan(first + triangle, 3));
        const Rect box = bounds.toRect();
        const std::size_t next = first + triangle + 3;
        if (!groups.empty() && growth(groups.back().first, box) <= 0)
            groups.back() = {unite(groups.back().first, box), next};
        else
            groups.emplace_back(box, next);
    }
    for (const auto& [box, next] : groups)
        std::ranges::copy(shown(box, next), std::back_inserter(areas));
}

/// Unites the boxes that cost less drawn as one, and then the nearest until few are left.
std::vector<Rect> fewer(std::vector<Rect> areas) {
    constexpr std::size_t most = 4, mostToWeigh = 32;
    if (areas.size() > mostToWeigh)
        areas = {std::accumulate(areas.begin() + 1, areas.end(), areas.front(), unite)};
    while (areas.size() > 1) {
        std::pair<std::size_t, std::size_t> best;
        float leastGrowth = std::numeric_limits<float>::max();
        for (std::size_t one = 0; one < areas.size(); ++one) {
            for (std::size_t other = one + 1; other < areas.size(); ++other) {
                const float more = growth(areas[one], areas[other]);
                if (more < leastGrowth)
                    std::tie(leastGrowth, best) = std::pair(more, std::pair(one, other));
            }
        }
        if (leastGrowth > 0 && areas.size() <= most)
            break;
        areas[best.first] = unite(areas[best.first], areas[best.second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best.second));
    }
    return areas;
}

} // namespace

std::vector<Rect> changedAreas(const DrawList& before, const DrawList& after, float pixelsPerUnit) {
    return changedAreas(before, after, Occlusion(before, pixelsPerUnit), Occlusion(after, pixelsPerUnit));
}

std::vector<Rect> changedAreas(const DrawList& before, const DrawList& after, const Occlusion& beforeCovers,
                               const Occlusion& afterCovers) {
    if (before == after)
        return {};
    if (before.visible != after.visible)
        return {after.visible};
    const std::size_t head = sharedRun(before.batches, after.batches, before.vertices, after.vertices);
    const std::size_t most = std::min(before.vertices.size(), after.vertices.size()) - head;
    const std::size_t tail = std::min(most, sharedRun(Backwards{before.batches}, Backwards{after.batches},
                                                      Backwards{before.vertices}, Backwards{after.vertices}));
    std::vector<Rect> areas;
    const std::size_t beforeCount = before.vertices.size() - head - tail;
    const std::size_t afterCount = after.vertices.size() - head - tail;
    // A triangle begins at every third vertex, so the shared head and tail are cut back to whole ones:
    // a changed triangle covers pixels far from its changed corners, as a fan's triangles do at its centre.
    const std::size_t first = head - head % 3;
    // A change changes no pixel where both lists hide it below what they draw later.
    bool anyHidden = false;
    const auto shownFrom = [&](const Rect& box, std::size_t beforeVertex, std::size_t afterVertex) {
        std::vector<Rect> parts = afterCovers.shownParts(box, afterVertex);
        for (const Rect& part : beforeCovers.shownParts(box, beforeVertex)) {
            if (std::ranges::find(parts, part) == parts.end())
                parts.push_back(part);
        }
        anyHidden = anyHidden || parts != std::vector{box};
        // Slivers around a cover would each cost a draw of their own; their box seldom costs more.
        if (parts.size() > 1)
            parts = {std::accumulate(parts.begin() + 1, parts.end(), parts.front(), unite)};
        return parts;
    };
    if (beforeCount == afterCount) {
        const std::size_t count = beforeCount + head - first;
        addByTriangle(areas, before, after, first, count + (3 - count % 3) % 3,
                      [&](const Rect& box, std::size_t laterVertex) {
                          return shownFrom(box, laterVertex, laterVertex);
                      });
    } else {
        const std::size_t last = tail - tail % 3;
        Bounds bounds;
        for (const DrawList* list : {&before, &after})
            bounds.extend(std::span(list->vertices).subspan(first, list->vertices.size() - first - last));
        // The shared tail is the same in both lists, and so are its covers.
        if (!bounds.isEmpty()) {
            for (const Rect& part :
                 shownFrom(bounds.toRect(), before.vertices.size() - last, after.vertices.size() - last))
                areas.push_back(part);
        }
    }
    if (areas.empty() && anyHidden)
        return {};
    // Lists that differ in their states alone differ somewhere that no vertex marks.
    if (areas.empty())
        return {after.visible};
    areas = fewer(std::move(areas));
    for (Rect& area : areas)
        area = intersection(area, after.visible);
    return areas;
}

} // namespace engine
