#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The 3D scene drawn at fewer pixels than the screen has, then scaled up into the frame: on a software
// rasteriser every pixel the lit meshes cover costs processor time, while the interface over it stays at
// the screen's full resolution. The upscale is "sharp bilinear": each scene pixel is a flat square with a
// blend only a screen pixel wide at its edges, so edges stay crisp at any ratio without the stair steps of
// the nearest pixel.
class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // (Re)creates the colour and depth targets when their size changes; false when the driver refuses them.
    bool Resize(int width, int height);
    bool ready() const { return m_fbo != 0 && m_program.id() != 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void BindForDrawing() const;
    // Draws the scene scaled to the current viewport of the bound framebuffer, `outWidth` x `outHeight`
    // pixels.
    void DrawScaled(int outWidth, int outHeight) const;

private:
    void Release();

    int m_width = 0;
    int m_height = 0;
    GLuint m_fbo = 0;
    GLuint m_color = 0;
    GLuint m_depthStencil = 0;
    GlProgram m_program;
    GLint m_uScene = -1;
    GLint m_uSize = -1;
    GLint m_uOutPerTexel = -1;
    GLuint m_vao = 0;
};

}  // namespace engine
