#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine {

// Where a frame is drawn: a multisampled colour and depth-stencil target (or a plain one without
// multisampling), resolved into a plain colour target that keeps the finished frame for screenshots after
// the window has swapped, and is copied to the window's framebuffer.
class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // (Re)creates the targets; false when the driver refuses them (the caller then draws straight into
    // the window).
    bool Resize(int width, int height, int samples);
    bool ready() const { return m_resolveFbo != 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }

    void BindForDrawing() const;
    void Release();
    // Resolves the drawing into the kept frame, then copies it into `window` (a framebuffer name).
    void Finish(GLuint window) const;
    // The kept frame as RGB rows, top row first.
    bool Read(std::vector<std::uint8_t>& rgb) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    GLuint m_drawFbo = 0;  // multisampled; 0 without multisampling
    GLuint m_drawColor = 0;
    GLuint m_depthStencil = 0;
    GLuint m_resolveFbo = 0;
    GLuint m_resolveColor = 0;
};

}  // namespace engine
