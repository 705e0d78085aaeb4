#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/MeshInstances.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uMatrix;
void main() {
    gl_Position = uMatrix * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

bool FitLightView(const glm::vec3& lightDirection, const glm::mat4& cameraViewProjection, float distance,
                  float farPlane, const std::vector<BoundingSphere>& casters, int mapSize, glm::mat4& out) {
    if (casters.empty() || glm::dot(lightDirection, lightDirection) <= 0.0f) return false;
    const glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    // The camera's view from its near plane out to `distance`, as a sphere in light space.
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    const float share = std::clamp(distance / std::max(farPlane, 1e-3f), 0.0f, 1.0f);
    glm::vec3 corners[8];
    int n = 0;
    for (int z = 0; z < 2; ++z) {
        for (int y = -1; y <= 1; y += 2) {
            for (int x = -1; x <= 1; x += 2) {
                glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
                glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
                const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
                const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
                // Depth along the view is not linear in NDC; the world-space segment is.
                corners[n++] = z == 0 ? a : a + (b - a) * share;
            }
        }
    }
    glm::vec3 centre{0.0f};
    for (const glm::vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    const glm::vec3 viewCentre = glm::vec3(view * glm::vec4(centre, 1.0f));

    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{std::numeric_limits<float>::lowest()};
    for (const BoundingSphere& s : casters) {
        const glm::vec3 p = glm::vec3(view * glm::vec4(s.centre, 1.0f));
        lo = glm::min(lo, p - s.radius);
        hi = glm::max(hi, p + s.radius);
    }
    // Across: the view's sphere, cut to the casters.
    float x0 = std::max(lo.x, viewCentre.x - radius);
    float x1 = std::min(hi.x, viewCentre.x + radius);
    float y0 = std::max(lo.y, viewCentre.y - radius);
    float y1 = std::min(hi.y, viewCentre.y + radius);
    if (x1 <= x0 || y1 <= y0) return false;
    // A square of a whole number of units, its corner on the texel grid.
    const float side = std::ceil(std::max(x1 - x0, y1 - y0) + 1.0f);
    const float texel = side / static_cast<float>(std::max(1, mapSize));
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    x0 = std::floor((cx - side * 0.5f) / texel) * texel;
    y0 = std::floor((cy - side * 0.5f) / texel) * texel;
    x1 = x0 + side;
    y1 = y0 + side;
    const float z0 = lo.z - 1.0f;
    const float z1 = hi.z + 1.0f;
    out = glm::orthoLH_NO(x0, x1, y0, y1, z0, z1) * view;
    return true;
}

ShadowMap::ShadowMap(int size) : m_size(size) {
    if (!m_program.Build("shadow", kVertex, kFragment)) return;
    m_uMatrix = m_program.Uniform("uMatrix");
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if defined(STACKWORKS_GLES)
    // ES 3.0 has no border colour: reads outside the map take its edge texel, so a caster on the very edge
    // can stretch its shadow past the map (the fit covers the whole view, so that is out of sight).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map: lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Shadow map framebuffer incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &m_fbo);
        m_fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_depth) glDeleteTextures(1, &m_depth);
}

void ShadowMap::Begin(const glm::mat4& lightViewProjection) {
    m_lightViewProjection = lightViewProjection;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previousFbo);
    glGetIntegerv(GL_VIEWPORT, m_previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_size, m_size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    m_program.Use();
    glUniformMatrix4fv(m_uMatrix, 1, GL_FALSE, glm::value_ptr(m_lightViewProjection));
}

void ShadowMap::Cast(const GlMesh& mesh, MeshInstances& instances, size_t first, size_t count) {
    // Closed meshes need only their lit side (half the triangles); open ones cast from both.
    if (mesh.closed) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    instances.Draw(mesh, first, count);
}

void ShadowMap::End() {
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFbo));
    glViewport(m_previousViewport[0], m_previousViewport[1], m_previousViewport[2], m_previousViewport[3]);
}

}  // namespace engine
