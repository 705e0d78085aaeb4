/*
 * Draws spheres as single triangles whose fragments cut out the round shape, from one vertex
 * buffer shared by the shadow and the visible pass. Upload writes three vertices per sphere, with
 * the spheres in view first. CastShadows then draws them all, since one outside the view can still
 * throw a shadow into it, and Draw takes just the leading part. Both reuse the counts and buffers
 * of the latest Upload, so it has to come first.
 */
#include "engine/render/gl/SphereBatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// The sun's square lies across its rays through the centre: it hides just what the sphere hides from
// anything outside it, and the sphere's own lit half lies in front of it.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec4 aSphere;
layout(location = 1) in vec2 aCorner;
uniform mat4 uMatrix;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vec3 p = aSphere.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aSphere.w;
    gl_Position = uMatrix * vec4(p, 1.0);
}
)";

// Corner coordinates are in radii from the centre, so length 1 is the outline: (0.6, 0.7) gives
// 0.85 and stays, (0.6, 0.9) gives 1.17 and is dropped.
const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
void main() {
    if (dot(vCorner, vCorner) > 1.0) discard;
}
)";

// One triangle around the unit circle (no seam across the disc for pixels to fall through).
constexpr float kCorners[3][2] = {{0.0f, 2.0f}, {1.7320508f, -1.0f}, {-1.7320508f, -1.0f}};

}  // namespace

SphereBatch::SphereBatch() : m_lit(LitSurface::Sphere) {
    if (!m_shadowProgram.Build("sphere shadow", kShadowVertex, kShadowFragment)) return;
    m_shadowMatrix = m_shadowProgram.Uniform("uMatrix");
    m_shadowRight = m_shadowProgram.Uniform("uRight");
    m_shadowUp = m_shadowProgram.Uniform("uUp");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 4, offsetof(Vertex, sphere));
    attribute(1, 2, offsetof(Vertex, corner));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 3, offsetof(Vertex, emission));
    // The vertex array records this binding, so it must be made before the array is unbound; the
    // draws then need only bind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBindVertexArray(0);
}

SphereBatch::~SphereBatch() {
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

// `inView` must not exceed the number of spheres, or Draw would index past the vertices. The
// counts are set before the early return so that an empty upload with `inView` 0 turns both draws
// into no-ops.
void SphereBatch::Upload(std::span<const SphereDraw> spheres, size_t inView) {
    m_count = spheres.size();
    m_inView = inView;
    if (spheres.empty() || !ready()) return;
    m_vertices.clear();
    for (const SphereDraw& s : spheres) {
        for (const auto& corner : kCorners) {
            m_vertices.push_back({{s.centre.x, s.centre.y, s.centre.z, s.radius},
                                  {corner[0], corner[1]},
                                  {s.color.r, s.color.g, s.color.b, s.color.a},
                                  {s.emission.r, s.emission.g, s.emission.b}});
        }
    }
    // Bound before the index upload because the element buffer target belongs to the bound vertex
    // array.
    glBindVertexArray(m_vao);
    // Indices simply count up and do not depend on the spheres, so they are rebuilt only on
    // growth, at least doubling: from 10 spheres, a request for 12 makes room for 20, or 60
    // indices.
    if (m_count > m_indexCapacity) {
        m_indexCapacity = std::max(m_count, m_indexCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(m_indexCapacity * 3);
        for (std::uint32_t i = 0; i < m_indexCapacity * 3; ++i)
            indices.push_back(i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void SphereBatch::CastShadows(const glm::mat4& lightViewProjection, const glm::vec3& lightDirection) {
    if (m_count == 0 || !ready()) return;
    const glm::vec3 dir = glm::normalize(lightDirection);
    // A helper axis nearly parallel to the light would make the cross product vanish and its
    // normalisation break down. For a light straight down, (0, -1, 0), the x axis is used, giving
    // right (0, 0, -1) and up (1, 0, 0).
    const glm::vec3 side =
        std::abs(dir.y) > 0.99f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(side, dir));
    const glm::vec3 up = glm::cross(dir, right);
    m_shadowProgram.Use();
    glUniformMatrix4fv(m_shadowMatrix, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform3fv(m_shadowRight, 1, glm::value_ptr(right));
    glUniform3fv(m_shadowUp, 1, glm::value_ptr(up));
    // ShadowMap::Cast may have left culling on, which could drop these triangles by their winding.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_count * 3), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Binds no program, so lit() must be put back in use after CastShadows has switched to the shadow
// one.
void SphereBatch::Draw() {
    if (m_inView == 0 || !ready()) return;
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_inView * 3), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
