/*
 * Turns a shape description into GL buffers the first time its key is asked for and hands back the
 * same buffers from then on. On a miss, the detail level picks the tessellation, a mesh builder
 * makes the triangles in memory, and the upload copies them into a vertex array with its vertex
 * and index buffers. The copy in memory is dropped afterwards. Entries stay until the cache is
 * destroyed, so both a miss and the destructor need the GL context to be current.
 */
#include "engine/render/gl/MeshCache.h"

#include <cstddef>

namespace engine {

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : m_meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

// A hit looks at the key alone, so the key must differ whenever mesh, detail, cap height or corner
// radius would give other triangles. The returned reference survives later insertions, because an
// unordered_map does not move its elements when it rehashes.
const GlMesh& MeshCache::Get(const MeshShape& shape) {
    if (auto it = m_meshes.find(shape.key); it != m_meshes.end()) return it->second;
    const MeshDetail detail = shape.detail;
    // Segments around a round shape and rings over a sphere's half, per detail.
    const int segments = detail == MeshDetail::Full ? 24 : detail == MeshDetail::Medium ? 16 : 10;
    const int rings = detail == MeshDetail::Full ? 6 : detail == MeshDetail::Medium ? 4 : 3;
    const int corner = detail == MeshDetail::Full ? 3 : detail == MeshDetail::Medium ? 2 : 1;
    MeshData data;
    bool closed = true;
    switch (shape.mesh) {
        case PrimitiveMesh::Box:
            data = BuildBox();
            break;
        case PrimitiveMesh::Sphere:
            // The sphere takes its rings from pole to pole, hence the doubling: 12 at full detail,
            // 8 at medium, 6 below that. The capsule takes the count per cap.
            data = BuildSphere(segments, rings * 2);
            break;
        case PrimitiveMesh::Cylinder:
            data = BuildCylinder(segments);
            break;
        case PrimitiveMesh::Capsule:
            data = BuildCapsule(shape.capHeight, segments, rings);
            break;
        case PrimitiveMesh::Cone:
            data = BuildCone(segments);
            break;
        case PrimitiveMesh::Plane:
            data = BuildPlane();
            closed = false;
            break;
        case PrimitiveMesh::Quad:
            data = BuildQuad();
            closed = false;
            break;
        case PrimitiveMesh::RoundedBox:
            data = BuildRoundedBox(shape.cornerRadius, corner);
            break;
    }
    return m_meshes.emplace(shape.key, Upload(data, closed)).first->second;
}

GlMesh MeshCache::Upload(const MeshData& data, bool closed) {
    GlMesh mesh;
    mesh.closed = closed;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to happen while that array
    // is bound; a draw then only binds the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER. Locations 0 to 3 are per
    // vertex; MeshInstances takes those from 4 on.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    return mesh;
}

}  // namespace engine
