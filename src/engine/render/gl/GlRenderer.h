#pragma once

#include <memory>
#include <string>

#include "engine/render/IRenderer.h"

namespace engine {

struct GlRendererOptions {
    int designWidth = 720;  // the interface's design resolution, scaled to the drawable
    int designHeight = 1280;
    std::string textFont;   // TTF file for text; empty: the first Debian font found
    std::string emojiFont;  // colour emoji font; empty: Noto Color Emoji when installed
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

    void BeginFrame() override;
    void DrawScene(const Scene& scene) override;
    void DrawInterface(const Scene& scene) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& file) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
