/*
 * Keeps an offscreen framebuffer for drawing the scene at its own resolution and then stretches
 * the result over the output. Resize creates the colour texture and depth-stencil buffer,
 * BindForDrawing directs drawing into them, and DrawScaled samples the texture with a single
 * triangle. That last step draws into whichever framebuffer and viewport are current, so the
 * caller binds the output first.
 */
#include "engine/render/gl/SceneTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One triangle covering the viewport, from the vertex number alone.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Bilinear between texel centres squeezed into the last screen pixel before each edge.
const char* kFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uSize;
uniform vec2 uOutPerTexel;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 texel = vUv * uSize - 0.5;
    vec2 base = floor(texel);
    vec2 f = clamp((fract(texel) - 0.5) * uOutPerTexel + 0.5, 0.0, 1.0);
    fragColor = vec4(texture(uScene, (base + f + 0.5) / uSize).rgb, 1.0);
}
)";

}  // namespace

SceneTarget::SceneTarget() {
    if (!m_program.Build("scene upscale", kVertex, kFragment)) return;
    m_uScene = m_program.Uniform("uScene");
    m_uSize = m_program.Uniform("uSize");
    m_uOutPerTexel = m_program.Uniform("uOutPerTexel");
    // The array stays empty, since the shader works from gl_VertexID, but a core profile refuses
    // to draw without one bound.
    glGenVertexArrays(1, &m_vao);
}

SceneTarget::~SceneTarget() {
    Release();
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

// Zeroing the names makes a second call harmless and tells Resize that there is no target to
// reuse.
void SceneTarget::Release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_color) glDeleteTextures(1, &m_color);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
    m_fbo = m_color = m_depthStencil = 0;
}

// Returns whether a target of this size is ready, with each side raised to at least 1. An
// unchanged size costs nothing; any other drops the old contents. After a failure m_fbo is 0, so
// the next call tries again even at the same size.
bool SceneTarget::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (m_fbo && width == m_width && height == m_height) return true;
    Release();
    if (m_program.id() == 0) return false;
    m_width = width;
    m_height = height;
    GLint previous = 0;
    // Building the target binds its own framebuffer, so the caller's is remembered and bound again
    // below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &m_color);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, filtering at the border would blend in texels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    // The check applies to the bound framebuffer, so it must come before the previous one is
    // restored.
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        Log::Warning("A {}x{} scene target is not supported; the scene is drawn at full size", width, height);
        Release();
    }
    return ok;
}

void SceneTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}

void SceneTarget::DrawScaled(int outWidth, int outHeight) const {
    if (!ready()) return;
    // The triangle has to replace every pixel. Its corners (-1, -1), (3, -1), (-1, 3) run
    // counter-clockwise, so culling with clockwise front faces would drop it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glUniform1i(m_uScene, 0);
    glUniform2f(m_uSize, static_cast<float>(m_width), static_cast<float>(m_height));
    // Output pixels per texel set how narrow the blend between two texels is. From 960 to 1920 the
    // ratio is 2: a fraction of 0.25 becomes 0, 0.5 stays 0.5 and 0.75 becomes 1, so blending
    // spans half a texel, one output pixel.
    glUniform2f(m_uOutPerTexel, static_cast<float>(outWidth) / static_cast<float>(m_width),
                static_cast<float>(outHeight) / static_cast<float>(m_height));
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
