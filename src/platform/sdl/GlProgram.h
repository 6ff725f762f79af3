#pragma once
// GlProgram: one linked shader program. Sources are written once in the common subset of
// GLSL 3.30 core and GLSL ES 3.00 and get their version line (and, on ES, default precisions)
// prepended here, so the same text runs on desktop GL 3.3 and on GLES 3.0.
#include "platform/sdl/GlApi.h"

#include <string>
#include <string_view>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the driver's message under `name` and returns false.
    bool build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }

    // Uniform location by name (-1 when the driver optimised it away; setting -1 is a no-op).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    // "#version 330 core" on desktop GL, "#version 300 es" plus precisions on GLES.
    static std::string preamble();

private:
    GLuint program_ = 0;
};

}  // namespace eng
