#include "engine/render/GlBackend.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

/// One list going to one viewport.
class Pass {
public:
    Pass(const DrawList& drawList, PixelRect target) : list(drawList), viewport(target) {}

    void run(float clearAlpha) {
        const bool usesStencil = std::ranges::any_of(
            list.batches, [](const DrawList::Batch& batch) { return batch.state.stencil != StencilState{}; });
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, clearAlpha);
        glClear(GL_COLOR_BUFFER_BIT | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0));

        uploadVertices();
        int first = 0;
        for (const DrawList::Batch& batch : list.batches) {
            apply(batch.state);
            glDrawArrays(GL_TRIANGLES, first, batch.vertexCount);
            first += batch.vertexCount;
        }
    }

private:
    void uploadVertices() const {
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

    void apply(const DrawState& state) {
        applyProgram(state);
        if (state.texture)
            state.texture->bind(director().getPixelsPerUnit());
        setEnabled(GL_BLEND, state.blend != replaceBlend);
        glBlendFunc(toGl(state.blend.source), toGl(state.blend.destination));
        applyClip(state.clip);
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

    void applyClip(const Rect& clip) const {
        setEnabled(GL_SCISSOR_TEST, clip != list.visible);
        const auto pixels = [](float units, float allUnits, int allPixels) {
            return static_cast<int>(std::lround(units / allUnits * static_cast<float>(allPixels)));
        };
        const Vec2 offset = clip.origin - list.visible.origin;
        const Size all = list.visible.size;
        glScissor(viewport.x + pixels(offset.x, all.width, viewport.width),
                  viewport.y + pixels(offset.y, all.height, viewport.height),
                  pixels(clip.size.width, all.width, viewport.width),
                  pixels(clip.size.height, all.height, viewport.height));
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
    ShaderProgram* program = nullptr;
};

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
    Pass(list, viewport).run(1);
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

Image drawToImage(const DrawList& list, int width, int height) {
    GLint viewFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &viewFramebuffer);

    GLuint framebuffer = 0, colors = 0, stencil = 0;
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

    const PixelRect whole{0, 0, width, height};
    Pass(list, whole).run(0);
    Image image = readView(whole);

    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
    glDeleteTextures(1, &colors);
    return image;
}

} // namespace engine::gl
