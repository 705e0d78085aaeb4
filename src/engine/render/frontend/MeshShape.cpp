/*
 * Turns a primitive, its object's scale and a detail into the mesh to build, packing the mesh into
 * the key's low byte, quantized radii or cap height into the bytes above it and the detail from
 * bit 32 up.
 */
#include "engine/render/frontend/MeshShape.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

constexpr float kSteps = 128.0f;

// At most 0.5 * 128 = 64, so a result fits its byte of the key.
std::uint64_t Quantize(float v) {
    return static_cast<std::uint64_t>(std::lround(std::clamp(v, 0.0f, 0.5f) * kSteps));
}

}  // namespace

MeshShape MeshShapeFor(PrimitiveMesh mesh, float cornerRadius, const glm::vec3& scale, MeshDetail detail) {
    const glm::vec3 s = glm::max(glm::abs(scale), glm::vec3(1e-6f));
    MeshShape shape;
    std::uint64_t key = static_cast<std::uint64_t>(mesh);
    if (mesh == PrimitiveMesh::RoundedBox) {
        const float world = std::clamp(cornerRadius, 0.0f, 0.5f) * std::min({s.x, s.y, s.z});
        // Dividing by each axis's scale keeps corners round once scaled: 0.1 at scale (4, 1, 1)
        // gives (0.025, 0.1, 0.1), quantized to 3, 13 and 13.
        glm::vec3 radius = glm::vec3(world) / s;
        key |= Quantize(radius.x) << 8 | Quantize(radius.y) << 16 | Quantize(radius.z) << 24;
        radius = glm::vec3(Quantize(radius.x), Quantize(radius.y), Quantize(radius.z)) / kSteps;
        if (radius.x <= 0.0f || radius.y <= 0.0f || radius.z <= 0.0f) {
            key = static_cast<std::uint64_t>(PrimitiveMesh::Box);
        } else {
            shape.cornerRadius = radius;
        }
    } else if (mesh == PrimitiveMesh::Capsule) {
        // A cap is as tall as half the narrower width, up to half the capsule; scale (1, 2, 1)
        // gives 0.25, stored as 32.
        const float capHeight = std::min(0.5f, 0.5f * std::min(s.x, s.z) / s.y);
        key |= Quantize(capHeight) << 8;
        shape.capHeight = std::max(1.0f, static_cast<float>(Quantize(capHeight))) / kSteps;
    }
    shape.mesh = static_cast<PrimitiveMesh>(key & 0xFF);
    const bool curved = shape.mesh != PrimitiveMesh::Box && shape.mesh != PrimitiveMesh::Plane &&
                        shape.mesh != PrimitiveMesh::Quad;
    if (curved) {
        key |= static_cast<std::uint64_t>(detail) << 32;
        shape.detail = detail;
    }
    shape.key = key;
    return shape;
}

}  // namespace engine
