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

#include <cstdint>
#include <vector>

namespace engine {

// Reads a block of the bound read framebuffer as tightly packed RGB rows, bottom row first. ES promises
// only RGBA reads, so there the block is read as RGBA and the alpha dropped.
inline void GlReadRgbPixels(int x, int y, int width, int height, std::uint8_t* rgb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#if defined(STACKWORKS_GLES)
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
#else
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
#endif
}

}  // namespace engine
