#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

namespace engine::gl {
namespace {

constexpr const char* vertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

ShaderProgram* builtInProgram(const std::string& body) {
    return new ShaderProgram(vertexShader, R"(
precision highp float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {)" + body + "}");
}

ShaderProgram* standardProgram(const DrawState& state) {
    // The bias picks the sharper of two mipmap levels, as pictures are mostly drawn smaller than they are.
    static auto* picture =
        builtInProgram("gl_FragColor = v_color * texture2D(u_texture, v_texCoord, -0.49);");
    static auto* fill = builtInProgram("gl_FragColor = v_color;");
    static auto* stencil = builtInProgram("if (texture2D(u_texture, v_texCoord).a <= u_threshold) discard;"
                                          "gl_FragColor = v_color;");
    if (!state.texture)
        return fill;
    return state.stencil.use == StencilState::Use::Test ? picture : stencil;
}

GLenum toGl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    default: return GL_ONE_MINUS_SRC_ALPHA;
    }
}

void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

void uploadVertices(const DrawList& list) {
    static GLuint buffer = 0;
    if (buffer == 0)
        glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);

    const auto describe = [](GLuint location, GLint count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    describe(0, 2, GL_FLOAT, offsetof(Vertex, position));
    describe(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describe(2, 2, GL_FLOAT, offsetof(Vertex, textureCoordinates));
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

/// How a viewport that shows a part of the world lays it on the surface's pixels.
class ViewPixels {
public:
    ViewPixels(const Rect& shown, PixelRect target)
        : visible(shown), viewport(target), across(static_cast<float>(target.width) / shown.size.width),
          up(static_cast<float>(target.height) / shown.size.height) {}

    /// The pixels that lie wholly within a part of the world.
    PixelRect within(const Rect& area) const {
        return round(
            area, [](float edge) { return std::ceil(edge); }, [](float edge) { return std::floor(edge); });
    }
    /// The pixels that a part of the world reaches into, with one to spare each side, in the viewport.
    PixelRect around(const Rect& area) const {
        const PixelRect pixels = round(
            area, [](float edge) { return std::floor(edge) - 1; },
            [](float edge) { return std::ceil(edge) + 1; });
        return intersection(pixels, viewport);
    }
    /// The pixels nearest to a part of the world, as a clip cuts them.
    PixelRect nearest(const Rect& area) const {
        const Vec2 offset = area.origin - visible.origin;
        const auto whole = [](float pixels) { return static_cast<int>(std::lround(pixels)); };
        return {viewport.x + whole(offset.x * across), viewport.y + whole(offset.y * up),
                whole(area.size.width * across), whole(area.size.height * up)};
    }
    /// The part of the world that pixels show, with a unit to spare each side against rounding.
    Rect world(const PixelRect& pixels) const {
        const Vec2 low = visible.origin + Vec2{static_cast<float>(pixels.x - viewport.x) / across - 1,
                                               static_cast<float>(pixels.y - viewport.y) / up - 1};
        const Size size{static_cast<float>(pixels.width) / across + 2,
                        static_cast<float>(pixels.height) / up + 2};
        return {low, size};
    }

private:
    /// Each edge in the viewport's pixels, rounded as given; the viewport's corner is added whole, so
    /// that it plays no part in the rounding.
    template <class Low, class High>
    PixelRect round(const Rect& area, Low roundLow, High roundHigh) const {
        const int left = static_cast<int>(roundLow((area.left() - visible.left()) * across));
        const int bottom = static_cast<int>(roundLow((area.bottom() - visible.bottom()) * up));
        const int right = static_cast<int>(roundHigh((area.right() - visible.left()) * across));
        const int top = static_cast<int>(roundHigh((area.top() - visible.bottom()) * up));
        return {viewport.x + left, viewport.y + bottom, right - left, top - bottom};
    }

    Rect visible;
    PixelRect viewport;
    float across;
    float up;
};

/// One list going to one viewport, uploaded once for any number of boxes that it redraws.
class Pass {
public:
    /// `covers` may tell where the list's opaque quads hide what lies below them.
    Pass(const DrawList& drawList, PixelRect target, const Occlusion* covers = nullptr)
        : list(drawList), viewport(target), pixels(drawList.visible, target), occlusion(covers) {
        uploadVertices(list);
    }

    /// Clears the whole surface, borders included, and draws the list.
    void drawWhole(float clearAlpha) { draw({Part{}}, clearAlpha); }

    /// Draws the list within these boxes of the surface, touching no pixel outside them. The boxes may
    /// overlap, so each is drawn whole in turn.
    void drawWithin(const std::vector<PixelRect>& boxes) {
        for (const PixelRect& box : boxes)
            draw(occlusion ? partsOf(box) : std::vector{partOf(box, 0)}, 1);
    }

private:
    /// A box of the surface, or the whole surface, which nothing before the vertex `shown` shows in.
    struct Part {
        std::optional<PixelRect> limit;
        Rect world;
        int shown = 0;
    };

    Part partOf(PixelRect box, int shown) const { return {box, pixels.world(box), shown}; }

    /// Each batch goes to every part that it shows in at once, so that its state is set only once: a
    /// software renderer pays for each change of it. The parts must not overlap, so their order is free.
    void draw(const std::vector<Part>& parts, float clearAlpha) {
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        for (const Part& part : parts)
            clear(part, clearAlpha);
        int first = 0;
        for (const DrawList::Batch& batch : list.batches) {
            bool applied = false;
            for (const Part& part : parts) {
                // Each draw costs a software renderer dearly, so triangles wholly outside the part are left
                // out.
                const auto [from, to] = part.limit ? trianglesIn(part.world, std::max(first, part.shown),
                                                                 first + batch.vertexCount)
                                                   : std::pair(first, first + batch.vertexCount);
                if (from >= to)
                    continue;
                if (!std::exchange(applied, true))
                    apply(batch.state);
                applyClip(batch.state.clip, part.limit);
                glDrawArrays(GL_TRIANGLES, from, to - from);
            }
            first += batch.vertexCount;
        }
    }

    /// A part that opaque quads hide from its first vertex on keeps none of its old colours, so only its
    /// stencil is cleared, if anything uses it: a software renderer clears a box by drawing it.
    void clear(const Part& part, float clearAlpha) const {
        const bool usesStencil = std::ranges::any_of(
            list.batches, [](const DrawList::Batch& batch) { return batch.state.stencil != StencilState{}; });
        const bool hidden = part.limit && part.shown > 0;
        if (hidden && !usesStencil)
            return;
        setEnabled(GL_SCISSOR_TEST, part.limit.has_value());
        if (part.limit)
            glScissor(part.limit->x, part.limit->y, part.limit->width, part.limit->height);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, clearAlpha);
        glClear((hidden ? 0 : GL_COLOR_BUFFER_BIT) | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0));
    }

    /// A box in parts: where the last quad that hides most of the box lies, from that quad on, and
    /// elsewhere from wherever the rest must start. A software renderer pays for each layer of each
    /// pixel, so what opaque quads paint over anew is left out.
    std::vector<Part> partsOf(PixelRect whole) const {
        const auto shownIn = [&](PixelRect part) {
            return partOf(part, static_cast<int>(occlusion->firstShownIn(pixels.world(part))));
        };
        const Part all = shownIn(whole);
        const auto cover = occlusion->mostlyHiding(all.world, static_cast<std::size_t>(all.shown));
        const PixelRect inner = cover ? intersection(pixels.within(cover->first), whole) : PixelRect{};
        if (inner.width <= 0 || inner.height <= 0)
            return {all};
        std::vector<Part> result{partOf(inner, static_cast<int>(cover->second))};
        const int right = whole.x + whole.width, top = whole.y + whole.height;
        const int innerRight = inner.x + inner.width, innerTop = inner.y + inner.height;
        for (const PixelRect rest : {PixelRect{whole.x, whole.y, inner.x - whole.x, whole.height},
                                     PixelRect{innerRight, whole.y, right - innerRight, whole.height},
                                     PixelRect{inner.x, whole.y, inner.width, inner.y - whole.y},
                                     PixelRect{inner.x, innerTop, inner.width, top - innerTop}}) {
            if (rest.width > 0 && rest.height > 0)
                result.push_back(shownIn(rest));
        }
        return result;
    }

    /// The vertices from the first triangle that may touch a part of the world to the last, of those
    /// from `from` to `to`.
    std::pair<int, int> trianglesIn(const Rect& world, int from, int to) const {
        const Vec2 low = world.origin, high = world.at(1, 1);
        const auto touches = [&](int triangle) {
            const auto corners = std::span(list.vertices).subspan(static_cast<std::size_t>(triangle), 3);
            const auto beyond = [&](auto coordinate, float lowEnd, float highEnd) {
                return std::ranges::all_of(corners,
                                           [&](const Vertex& v) { return coordinate(v) < lowEnd; }) ||
                       std::ranges::all_of(corners, [&](const Vertex& v) { return coordinate(v) > highEnd; });
            };
            return !beyond([](const Vertex& v) { return v.position.x; }, low.x, high.x) &&
                   !beyond([](const Vertex& v) { return v.position.y; }, low.y, high.y);
        };
        int start = from, end = to;
        while (start < end && !touches(start))
            start += 3;
        while (end > start && !touches(end - 3))
            end -= 3;
        return {start, end};
    }

    void apply(const DrawState& state) {
        applyProgram(state);
        if (state.texture)
            state.texture->bind(director().getPixelsPerUnit());
        setEnabled(GL_BLEND, state.blend != replaceBlend);
        glBlendFunc(toGl(state.blend.source), toGl(state.blend.destination));
        applyStencil(state.stencil);
    }

    void applyProgram(const DrawState& state) {
        ShaderProgram* wanted = state.program ? state.program.get() : standardProgram(state);
        if (wanted != program) {
            program = wanted;
            if (!program->use()) {
                program = standardProgram(state);
                program->use();
            }
            const Rect& area = list.visible;
            const float x = 2 / area.size.width, y = 2 / area.size.height;
            const Vec2 shift{-1 - area.left() * x, -1 - area.bottom() * y};
            const std::array<float, 16> projection{x, 0, 0, 0, 0,       y,       0, 0,
                                                   0, 0, 1, 0, shift.x, shift.y, 0, 1};
            glUniformMatrix4fv(program->getUniformLocation("u_projection"), 1, GL_FALSE, projection.data());
        }
        if (state.stencil.use != StencilState::Use::Test)
            glUniform1f(program->getUniformLocation("u_threshold"), state.stencil.alphaThreshold);
    }

    void applyClip(const Rect& clip, const std::optional<PixelRect>& limit) const {
        setEnabled(GL_SCISSOR_TEST, limit || clip != list.visible);
        PixelRect scissor = pixels.nearest(clip);
        if (limit)
            scissor = intersection(scissor, *limit);
        glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    }

    static void applyStencil(const StencilState& stencil) {
        using enum StencilState::Use;
        setEnabled(GL_STENCIL_TEST, stencil != StencilState{});
        glStencilFunc(GL_EQUAL, stencil.depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP,
                    stencil.use == Test        ? GL_KEEP
                    : stencil.use == Increment ? GL_INCR
                                               : GL_DECR);
        const GLboolean shows = stencil.use == Test;
        glColorMask(shows, shows, shows, shows);
    }

    const DrawList& list;
    PixelRect viewport;
    ViewPixels pixels;
    const Occlusion* occlusion;
    ShaderProgram* program = nullptr;
};

/// The view's picture, kept from frame to frame in a texture of its own, as a window's back buffer may
/// lose its pixels when it is presented. A frame that changes a part of the view redraws that part here,
/// and copies the whole to the window.
class Canvas {
public:
    /// Whether it holds the last frame of a view of that size.
    bool holds(PixelRect viewport) const {
        return holdsFrame && width == viewport.width && height == viewport.height;
    }
    void forget() { holdsFrame = false; }

    /// Draws the list, or only the areas given in pixels of the view, and copies it into the viewport.
    /// Draws nothing and says so where GL cannot give it a picture of that size.
    bool draw(const DrawList& list, PixelRect viewport, const std::vector<PixelRect>& areas,
              const Occlusion& occlusion) {
        GLint view = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &view);
        if (std::pair(viewport.width, viewport.height) == refused)
            return false;
        if ((width != viewport.width || height != viewport.height) &&
            !make(viewport.width, viewport.height)) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(view));
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        Pass(list, {0, 0, width, height}, &occlusion)
            .drawWithin(areas.empty() ? std::vector{PixelRect{0, 0, width, height}} : areas);
        holdsFrame = true;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(view));
        copyTo(viewport);
        return true;
    }

private:
    /// Leaves its framebuffer bound. A size that GL cannot hold, or memory that it lacks, leaves the
    /// framebuffer incomplete; that size is then not tried again.
    bool make(int newWidth, int newHeight) {
        if (framebuffer == 0) {
            glGenFramebuffers(1, &framebuffer);
            glGenTextures(1, &colors);
            glGenRenderbuffers(1, &stencil);
        }
        width = newWidth;
        height = newHeight;
        glBindTexture(GL_TEXTURE_2D, colors);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        holdsFrame = false;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            return true;
        refused = {width, height};
        width = height = 0;
        return false;
    }

    /// Clears the whole surface, borders included, and covers the viewport with the picture, pixel for pixel.
    void copyTo(PixelRect viewport) const {
        static auto* copy = builtInProgram("gl_FragColor = texture2D(u_texture, v_texCoord);");
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);

        DrawList quad;
        const auto corner = [](float x, float y) {
            return Vertex{{2 * x - 1, 2 * y - 1}, colors::white, {x, y}};
        };
        quad.vertices = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)};
        quad.visible = {{-1, -1}, {2, 2}};
        uploadVertices(quad);
        copy->use();
        const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(copy->getUniformLocation("u_projection"), 1, GL_FALSE, identity.data());
        glBindTexture(GL_TEXTURE_2D, colors);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    GLuint framebuffer = 0;
    GLuint colors = 0;
    GLuint stencil = 0;
    int width = 0;
    int height = 0;
    std::pair<int, int> refused;
    bool holdsFrame = false;
};

/// A framebuffer of its own with a picture and a stencil of that size, bound while it lives; the one
/// bound before is bound again, and all three are freed, however it ends.
class OwnFramebuffer {
public:
    OwnFramebuffer(int width, int height) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenTextures(1, &colors);
        glBindTexture(GL_TEXTURE_2D, colors);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    OwnFramebuffer(const OwnFramebuffer&) = delete;
    OwnFramebuffer& operator=(const OwnFramebuffer&) = delete;
    ~OwnFramebuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        glDeleteTextures(1, &colors);
    }

    /// False where GL lacks the memory, cannot hold that size, or cannot draw to such a pair: what is
    /// drawn there and read back would be whatever the driver leaves.
    bool isComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLint previous = 0;
    GLuint framebuffer = 0;
    GLuint colors = 0;
    GLuint stencil = 0;
};

Canvas& canvas() {
    static auto* instance = new Canvas();
    return *instance;
}

} // namespace

ShaderProgram* greyProgram() {
    static auto* grey =
        builtInProgram("vec4 c = v_color * texture2D(u_texture, v_texCoord, -0.49);"
                       "gl_FragColor = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);");
    return grey;
}

bool isAvailable() {
    return director().getView() && director().getView()->hasContext();
}

void drawToView(const DrawList& list, PixelRect viewport) {
    Pass(list, viewport).drawWhole(1);
    canvas().forget();
}

std::vector<PixelRect> redrawView(const DrawList& list, const std::vector<Rect>& changed, PixelRect viewport,
                                  bool keepsPixels, const Occlusion& occlusion) {
    const ViewPixels pixels(list.visible, viewport);
    std::vector<PixelRect> areas;
    int count = 0;
    for (const Rect& area : changed) {
        areas.push_back(pixels.around(area));
        count += areas.back().width * areas.back().height;
    }
    if (!areas.empty() && keepsPixels) {
        Pass(list, viewport, &occlusion).drawWithin(areas);
        return areas;
    }
    // The view's own picture has its corner at the surface's origin.
    for (PixelRect& area : areas) {
        area.x -= viewport.x;
        area.y -= viewport.y;
    }
    // Most of the view anew is drawn straight to the surface; the copy would cost more than it saves.
    if (areas.empty() || 2 * count > viewport.width * viewport.height ||
        !canvas().draw(list, viewport, canvas().holds(viewport) ? areas : std::vector<PixelRect>(),
                       occlusion))
        drawToView(list, viewport);
    return {};
}

bool surfaceKeepsPixels(const std::function<void()>& present) {
    // Each frame in a shade of its own, so that a surface that hands back an older frame is found out.
    for (int shade = 1; shade <= 3; ++shade) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, static_cast<float>(shade) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        present();
        std::array<GLubyte, 4> pixel{};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        if (pixel[2] != shade)
            return false;
    }
    return true;
}

Image readView(PixelRect viewport) {
    Image image(viewport.width, viewport.height);
    glReadPixels(viewport.x, viewport.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // GL's rows run from the bottom.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + image.width, &image.at(0, image.height - 1 - y));
    return image;
}

std::optional<Image> drawToImage(const DrawList& list, int width, int height) {
    const OwnFramebuffer target(width, height);
    if (!target.isComplete()) {
        warn("GL cannot draw a picture of %d x %d", width, height);
        return std::nullopt;
    }
    const PixelRect whole{0, 0, width, height};
    Pass(list, whole).drawWhole(0);
    return readView(whole);
}

} // namespace engine::gl
