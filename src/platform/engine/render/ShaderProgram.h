#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {

/// A GLSL ES program, linked when it is first used. It gets the attributes `a_position`, `a_color` and
/// `a_texCoord` at locations 0, 1 and 2, and the uniforms `u_projection` and `u_texture`.
class ShaderProgram : public Ref {
public:
    ShaderProgram(std::string vertex, std::string fragment);
    ~ShaderProgram() override;

    /// The program of two files on the search paths, made once. Null, with a log line, when one is missing.
    static ShaderProgram* load(std::string_view vertexFile, std::string_view fragmentFile);

    /// Makes it the current program. False, with one log line, when it does not compile or link.
    bool use();
    int getUniformLocation(const char* uniform) const;

private:
    void link();

    std::string vertexSource;
    std::string fragmentSource;
    unsigned name = 0;
    bool broken = false;
};

} // namespace engine
