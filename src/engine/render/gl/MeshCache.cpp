/*
 * Turns a requested shape, corner radius, scale and detail into a mesh in GL buffers, building it
 * on the first request and returning the stored one afterwards. Get packs what decides the
 * geometry into a 64-bit key and looks it up in m_meshes; on a miss a Build function makes the
 * vertices and Upload copies them into new buffers. The cache owns those GL objects until its
 * destructor deletes them, so both Get and the destructor need a current GL context.
 */
#include "engine/render/gl/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

namespace engine {
namespace {

constexpr float kSteps = 128.0f;

std::uint64_t Quantize(float v) {
    return static_cast<std::uint64_t>(std::lround(std::clamp(v, 0.0f, 0.5f) * kSteps));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : m_meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

const GlMesh& MeshCache::Get(PrimitiveMesh mesh, float cornerRadius, const glm::vec3& scale,
                             MeshDetail detail) {
    // A mirrored axis rounds like a plain one, and the floor keeps the divisions by s finite for a
    // flattened object.
    const glm::vec3 s = glm::max(glm::abs(scale), glm::vec3(1e-6f));
    std::uint64_t key = static_cast<std::uint64_t>(mesh);
    glm::vec3 radius{0.0f};
    float capHeight = 0.0f;
    if (mesh == PrimitiveMesh::RoundedBox) {
        const float world = std::clamp(cornerRadius, 0.0f, 0.5f) * std::min({s.x, s.y, s.z});
        radius = glm::vec3(world) / s;
        // Bits 0-7 hold the shape and bits 8-31 the three radii. The radius is then rebuilt from
        // the same steps, so the geometry follows from the key and not from which object asked
        // first.
        key |= Quantize(radius.x) << 8 | Quantize(radius.y) << 16 | Quantize(radius.z) << 24;
        radius = glm::vec3(Quantize(radius.x), Quantize(radius.y), Quantize(radius.z)) / kSteps;
        // With a radius rounded to zero the box is square, so it takes the plain box's key and
        // shares that entry.
        if (radius.x <= 0.0f || radius.y <= 0.0f || radius.z <= 0.0f)
            key = static_cast<std::uint64_t>(PrimitiveMesh::Box);
    } else if (mesh == PrimitiveMesh::Capsule) {
        // Makes the cap as tall in the world as the capsule's narrower half-width: scale (1, 2, 1)
        // gives 0.25, or 32 steps.
        capHeight = std::min(0.5f, 0.5f * std::min(s.x, s.z) / s.y);
        key |= Quantize(capHeight) << 8;
        // At least one step, so the caps never lose all their height.
        capHeight = std::max(1.0f, static_cast<float>(Quantize(capHeight))) / kSteps;
    }
    // Read back from the key, since a rounded box may have become a plain one above.
    const auto shape = static_cast<PrimitiveMesh>(key & 0xFF);
    // Flat shapes have one build only.
    const bool curved =
        shape != PrimitiveMesh::Box && shape != PrimitiveMesh::Plane && shape != PrimitiveMesh::Quad;
    if (curved) key |= static_cast<std::uint64_t>(detail) << 32;
    if (auto it = m_meshes.find(key); it != m_meshes.end()) return it->second;
    // Segments around a round shape and rings over a sphere's half, per detail.
    const int segments = detail == MeshDetail::Full ? 24 : detail == MeshDetail::Medium ? 16 : 10;
    const int rings = detail == MeshDetail::Full ? 6 : detail == MeshDetail::Medium ? 4 : 3;
    const int corner = detail == MeshDetail::Full ? 3 : detail == MeshDetail::Medium ? 2 : 1;
    MeshData data;
    bool closed = true;
    switch (shape) {
        case PrimitiveMesh::Box:
            data = BuildBox();
            break;
        case PrimitiveMesh::Sphere:
            data = BuildSphere(segments, rings * 2);
            break;
        case PrimitiveMesh::Cylinder:
            data = BuildCylinder(segments);
            break;
        case PrimitiveMesh::Capsule:
            data = BuildCapsule(capHeight, segments, rings);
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
            data = BuildRoundedBox(radius, corner);
            break;
    }
    // References to an unordered_map's elements survive later insertions, so a caller may hold
    // several meshes at once.
    return m_meshes.emplace(key, Upload(data, closed)).first->second;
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
    // The bound vertex array records this binding, so a later draw needs to bind only the vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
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
