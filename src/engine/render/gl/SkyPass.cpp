/*
 * Fills the viewport with a vertical blend of two colours, using one oversized triangle and no
 * vertex buffer. The constructor builds the program first and creates the rest only if that
 * worked; without a program Draw returns at once. Draw sets the depth, blend and cull state it
 * needs, and leaves the depth test, blending and culling off and depth writes on, so later passes
 * must enable what they use.
 */
#include "engine/render/gl/SkyPass.h"

#include <algorithm>

namespace engine {
namespace {

// One triangle covering the viewport at the far plane, from the vertex number alone.
const char* kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ramp follows gl_FragCoord.y, which counts from the window's lower edge, so a viewport over
// part of the drawable shows just its slice.
const char* kFragment = R"(#version 330 core
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uHeight;
out vec4 fragColor;
void main() {
    // Half a step of 8-bit noise breaks the ramp's bands up.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    vec3 c = mix(uBottom, uTop, clamp(gl_FragCoord.y / uHeight, 0.0, 1.0)) + noise / 255.0;
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() {
    if (!m_program.Build("sky", kVertex, kFragment)) return;
    m_uTop = m_program.Uniform("uTop");
    m_uBottom = m_program.Uniform("uBottom");
    m_uHeight = m_program.Uniform("uHeight");
    // The array has no attributes, but a core profile refuses to draw without one bound.
    glGenVertexArrays(1, &m_vao);
}

SkyPass::~SkyPass() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

Color SkyPass::BottomFor(const Color& top) {
    // Shifts a channel by the art's own difference and clamps: red gains 0.851 - 0.431 = 0.42, so
    // 0.3 becomes 0.72 and 0.7 stops at 1.
    auto channel = [](float v, float art, float artBottom) {
        return std::clamp(v + (artBottom - art), 0.0f, 1.0f);
    };
    return {channel(top.r, kTop.r, kBottom.r), channel(top.g, kTop.g, kBottom.g),
            channel(top.b, kTop.b, kBottom.b), 1.0f};
}

void SkyPass::Draw(const Color& top, const Color& bottom, int drawableHeight, bool behindScene) {
    if (!ready()) return;
    if (behindScene) {
        glEnable(GL_DEPTH_TEST);
        // The triangle lies at depth 1.0, equal to a depth buffer cleared to 1.0; GL_LESS would
        // reject it there.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_program.Use();
    glUniform3f(m_uTop, top.r, top.g, top.b);
    glUniform3f(m_uBottom, bottom.r, bottom.g, bottom.b);
    // The shader divides by this, so a height of zero or less becomes 1.
    glUniform1f(m_uHeight, static_cast<float>(drawableHeight > 0 ? drawableHeight : 1));
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
