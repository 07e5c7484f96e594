/*
 * Keeps one shader program for each pair of file names and links it on first use. `load` only
 * reads the sources; the GL work waits for `use`, which therefore has to come before
 * `getUniformLocation`. A `name` of 0 means not linked yet, and `broken` remembers a failed link.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/GlBackend.h"

#include <array>
#include <map>

#include <GLES2/gl2.h>

namespace engine {
namespace {

void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here, and goes when the program does.
    glDeleteShader(shader);
}

} // namespace

ShaderProgram::ShaderProgram(std::string vertex, std::string fragment)
    : vertexSource(std::move(vertex)), fragmentSource(std::move(fragment)) {}

ShaderProgram::~ShaderProgram() {
    if (name != 0 && gl::isAvailable())
        glDeleteProgram(name);
}

ShaderProgram* ShaderProgram::load(std::string_view vertexFile, std::string_view fragmentFile) {
    // Never destroyed, so no program is released by static destructors at exit.
    static auto& programs = *new std::map<std::pair<std::string, std::string>, RefPtr<ShaderProgram>>();
    auto& [names, program] =
        *programs.try_emplace({std::string(vertexFile), std::string(fragmentFile)}).first;
    if (program)
        return program;
    if (!files::exists(vertexFile) || !files::exists(fragmentFile)) {
        warn("Missing shader: %s or %s", names.first.c_str(), names.second.c_str());
        // The entry stays in the map as null, so a later call looks for the files again.
        return nullptr;
    }
    return program = makeOwned<ShaderProgram>(files::readText(vertexFile), files::readText(fragmentFile));
}

bool ShaderProgram::use() {
    // A failed link still leaves a name, so it is neither tried nor logged again.
    if (name == 0)
        link();
    if (!broken)
        glUseProgram(name);
    return !broken;
}

int ShaderProgram::getUniformLocation(const char* uniform) const {
    return glGetUniformLocation(name, uniform);
}

void ShaderProgram::link() {
    name = glCreateProgram();
    attachShader(name, GL_VERTEX_SHADER, vertexSource);
    attachShader(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Attribute locations take effect only at linking, so they are bound before it.
    glBindAttribLocation(name, 0, "a_position");
    glBindAttribLocation(name, 1, "a_color");
    glBindAttribLocation(name, 2, "a_texCoord");
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    broken = linked == GL_FALSE;
    if (broken) {
        std::array<char, 512> reason{};
        glGetProgramInfoLog(name, reason.size(), nullptr, reason.data());
        warn("A shader does not link: %s", reason.data());
    }
}

} // namespace engine
