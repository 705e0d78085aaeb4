/*
 * Owns the offscreen framebuffers a frame is drawn into and their renderbuffers. Resize builds
 * them, BindForDrawing directs drawing to them, and Finish resolves and copies the result to the
 * window. Read then takes the pixels from the resolve framebuffer, so with multisampling it
 * returns what the last Finish resolved. A nonzero m_resolveFbo marks the set as usable, and
 * Release returns to the empty state.
 */
#include "engine/render/gl/FrameTargets.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return rb;
}

}  // namespace

FrameTargets::~FrameTargets() {
    Release();
}

void FrameTargets::Release() {
    if (m_drawFbo) glDeleteFramebuffers(1, &m_drawFbo);
    if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
    GLuint rbs[3] = {m_drawColor, m_depthStencil, m_resolveColor};
    for (GLuint rb : rbs) {
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
    // Zeroed names make a second Release harmless and turn ready() false; the stored size and
    // sample count stay as they were.
    m_drawFbo = m_resolveFbo = m_drawColor = m_depthStencil = m_resolveColor = 0;
}

bool FrameTargets::Resize(int width, int height, int samples) {
    Release();
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    // A driver limit of 1 or 0 also ends up as 0, so m_samples is either 0 or at least 2. With a
    // limit of 4, a request for 8 gives 4 and a request for 1 gives 0.
    if (m_samples < 2) m_samples = 0;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);

    m_resolveColor = Renderbuffer(GL_RGBA8, m_width, m_height, 0);
    glGenFramebuffers(1, &m_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveColor);
    if (m_samples) {
        m_drawColor = Renderbuffer(GL_RGBA8, m_width, m_height, m_samples);
        m_depthStencil = Renderbuffer(GL_DEPTH24_STENCIL8, m_width, m_height, m_samples);
        glGenFramebuffers(1, &m_drawFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_drawColor);
    } else {
        m_depthStencil = Renderbuffer(GL_DEPTH24_STENCIL8, m_width, m_height, 0);
    }
    // Attaches to whichever framebuffer was bound last: the multisampled one if it exists,
    // otherwise the resolve one, which then serves for drawing too. Depth must match the sample
    // count of the colour beside it, or the framebuffer is incomplete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (m_samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Rebinds the caller's draw framebuffer before the check, so success and failure both leave it
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        Log::Warning("Offscreen frame targets ({}x{}, {} samples) are not supported", m_width, m_height,
                     m_samples);
        Release();
    }
    return ok;
}

void FrameTargets::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo ? m_drawFbo : m_resolveFbo);
}

void FrameTargets::Finish(GLuint window) const {
    if (!ready()) return;
    if (m_drawFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        // A multisample resolve needs source and destination rectangles of equal size, which holds
        // because both targets were made with m_width and m_height.
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

bool FrameTargets::Read(std::vector<std::uint8_t>& rgb) const {
    if (!ready()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFbo);
    // Widening before multiplying keeps the byte count from overflowing int on large targets.
    std::vector<std::uint8_t> rows(static_cast<size_t>(m_width) * m_height * 3);
    GlReadRgbPixels(0, 0, m_width, m_height, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows run bottom up; image files top down.
    const size_t row = static_cast<size_t>(m_width) * 3;
    rgb.resize(rows.size());
    // With a height of 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from
    // row 0.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(m_height - 1 - y) * row, row,
                    rgb.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
