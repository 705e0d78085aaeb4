#pragma once

#include "engine/render/gl/GlApi.h"

namespace engine {

// A linked shader program; compile and link errors are logged with the program's name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return m_id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_id, name); }
    void Use() const { glUseProgram(m_id); }

private:
    GLuint m_id = 0;
};

}  // namespace engine
