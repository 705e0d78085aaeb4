#pragma once

// The OpenGL API the renderer is written against: desktop OpenGL 3.3 core through libepoxy, or OpenGL ES
// 3.0 (WebGL 2) in a browser build. The few calls ES lacks get a stand-in here or a guarded fallback where
// they are used (see README.md); the shaders get their version line from GlShaderPrelude.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define STACKWORKS_GLES 1
// ES has only the list form; one entry does the same.
inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}
#else
#include <epoxy/gl.h>
#endif
