/*
 * Turns a vertex and a fragment source into one linked program. Build passes each through Compile,
 * which adapts the text with ShaderForTarget and returns 0 after logging an error, then links the
 * two. The object owns the resulting program and deletes it on destruction, so a GL context must
 * still be current then.
 */
#include "engine/render/gl/GlProgram.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaderPrelude.h"

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum type, const char* desktopSource) {
    const std::string text = ShaderForTarget(desktopSource);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one character, so the buffer is never empty even when the driver reports no
        // log.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Shader {} ({}) does not compile: {}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both reach the log in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them once the program that holds them is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("Shader {} does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves the
    // previous one usable.
    if (m_id) glDeleteProgram(m_id);
    m_id = program;
    return true;
}

}  // namespace engine
