/*
 * Streams the per-instance data into one growing buffer and draws runs of it with instancing.
 * Upload has to come first; each Draw then points the mesh's own vertex array at the run's first
 * instance and issues a single indexed call.
 */
#include "engine/render/gl/MeshInstances.h"

#include <algorithm>

#include "engine/render/gl/MeshCache.h"

namespace engine {

MeshInstances::~MeshInstances() {
    if (m_buffer) glDeleteBuffers(1, &m_buffer);
}

void MeshInstances::Upload(std::span<const MeshInstance> instances) {
    if (instances.empty()) return;
    if (!m_buffer) glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto bytes = [](size_t n) { return static_cast<GLsizeiptr>(n * sizeof(MeshInstance)); };
    // At least doubling keeps growth rare: with room for 100, a frame of 120 makes it 200, and one
    // of 500 then makes it 500.
    if (instances.size() > m_capacity) m_capacity = std::max(instances.size(), m_capacity * 2);
    // A fresh store each frame: the driver need not wait for last frame's draws to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, bytes(m_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(instances.size()), instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshInstances::Draw(const GlMesh& mesh, size_t first, size_t count) {
    if (count == 0 || !m_buffer) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // glDrawElementsInstanced has no parameter for a first instance, so the run's start goes into
    // the attribute offsets. They are stored in the mesh's vertex array and must be set again for
    // every run.
    const size_t base = first * sizeof(MeshInstance);
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset));
        glVertexAttribDivisor(index, 1);
    };
    // A matrix attribute takes one location per column, so the model matrix needs four and the
    // normal matrix three.
    for (GLuint c = 0; c < 4; ++c)
        attribute(kFirstAttribute + c, 4, offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        attribute(kFirstAttribute + 4 + c, 3, offsetof(MeshInstance, normal) + c * sizeof(glm::vec3));
    attribute(kFirstAttribute + 7, 4, offsetof(MeshInstance, color));
    attribute(kFirstAttribute + 8, 3, offsetof(MeshInstance, emission));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace engine
