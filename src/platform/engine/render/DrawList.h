#pragma once

#include "engine/render/Paint.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

#include <optional>
#include <vector>

namespace engine {

struct Vertex {
    Vec2 position;
    /// Multiplied by its alpha.
    Color color;
    Vec2 textureCoordinates;

    bool operator==(const Vertex&) const = default;
};

/// A pixel's stencil value counts the clipping shapes that it lies in.
struct StencilState {
    enum class Use { Test, Increment, Decrement };

    /// Only pixels with this value are touched.
    int depth = 0;
    Use use = Use::Test;
    float alphaThreshold = 0;

    bool operator==(const StencilState&) const = default;
};

/// Everything that triangles must share to go out in one draw call.
struct DrawState {
    /// Null for a plain fill.
    RefPtr<Texture> texture;
    RefPtr<ShaderProgram> program;
    BlendFunc blend;
    Rect clip;
    StencilState stencil;

    bool operator==(const DrawState&) const = default;
};

/// A frame's triangles in world coordinates, in runs of one state.
struct DrawList {
    struct Batch {
        DrawState state;
        int vertexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    /// The part of the world that the target shows.
    Rect visible;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;

    /// Two lists draw the same pixels when they are equal, as a texture's pixels never change.
    bool operator==(const DrawList&) const = default;
};

/// The few parts of the world where `after` may draw other pixels than `before`, in a view of that
/// density: none when they are equal, or differ only below opaque quads that both lists draw later.
/// Where triangles come or go, that is one part from the first difference to the last, so that a change of
/// order counts too.
std::vector<Rect> changedAreas(const DrawList& before, const DrawList& after, float pixelsPerUnit = 1);
class Occlusion;
/// The same, told what the opaque quads of each list hide.
std::vector<Rect> changedAreas(const DrawList& before, const DrawList& after, const Occlusion& beforeCovers,
                               const Occlusion& afterCovers);

} // namespace engine
