#pragma once

#include <memory>
#include <string>

#include "engine/render/IRenderer.h"
#include "engine/render/gl/Letterbox.h"

namespace engine {

struct GlRendererOptions {
    int designWidth = 720;  // the interface's design resolution, scaled to the drawable
    int designHeight = 1280;
    std::string textFont;   // TTF file for text; empty: the first Debian font found
    std::string emojiFont;  // colour emoji font; empty: Noto Color Emoji when installed
    // Multisampling of the scene's edges; 0 or 1 for none, below 0 for the default: 4 on graphics hardware,
    // none on a software rasteriser (Mesa's llvmpipe), where it would cost most of the frame.
    int msaaSamples = -1;
    // How often the sun's shadow map is drawn again, in frames; below 1 for the default: every frame on
    // graphics hardware, every second frame on a software rasteriser (moving shadows then step at half
    // the frame rate, which does not show at 60 frames a second, and the map costs half as much).
    int shadowEvery = 0;
    // Keep each finished frame for SaveScreenshot: the frame is drawn into a target of its own and copied to
    // the window. Without it (and without multisampling, which needs that target too) the frame is drawn
    // straight into the window, which spares a software rasteriser a whole pass over the frame, and
    // SaveScreenshot has nothing to save.
    bool keepFrames = true;
    // The 3D scene's resolution as a share of the picture's (0.25 .. 1), scaled up with a sharp filter
    // under the full-resolution interface; below 0 for the default: 1 on graphics hardware, kSoftwareScale
    // on a software rasteriser, where the lit meshes' pixels are most of a frame's processor time.
    float sceneScale = -1.0f;
    static constexpr float kSoftwareScale = 0.5f;
};

// What the last frame took, for tests and benchmarks.
struct GlRenderStats {
    int drawCalls = 0;  // interface and scene-text batches
    int meshes = 0;     // meshes drawn through cameras
    int meshDraws = 0;  // the draw calls they took
    int shadowCasters = 0;
    int triangles = 0;  // of those meshes
    int shadowTriangles = 0;
    int translucent = 0;  // see-through things in the scene: meshes, text, particles, world canvases in view
    int cameras = 0;
    int interfaceItems = 0;
};

// Draws the scene and the interface with OpenGL 3.3 core. Needs a current context (made by the window
// backend) for its whole life, from construction to destruction.
class GlRenderer : public IRenderer {
public:
    explicit GlRenderer(const GlRendererOptions& options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The drawable's size in pixels (HiDPI: larger than the window's size in points).
    void SetDrawableSize(int width, int height);
    // Where the design-resolution picture sits in the drawable (see Letterbox), for mapping pointers.
    const Letterbox& letterbox() const;

    void BeginFrame() override;
    void DrawScene(const Scene& scene, const UiDrawRecords& interface) override;
    void DrawInterface(const UiDrawRecords& interface) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& file) override;

    // Whether the shaders and frame targets were made (false: frames stay the sky colour).
    bool ready() const;
    const GlRenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
