#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Triangles with outward normals; each triangle's corners run so that cross(b - a, c - a) points out of the
// surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The built-in meshes, each filling the unit box around the origin. Their vertex colours shade from 82 %
// at the bottom to white at the top, a soft toy-like gradient for materials that use vertex colours.
MeshData BuildBox();
MeshData BuildSphere(int segments = 24, int rings = 12);
MeshData BuildCylinder(int segments = 24);
MeshData BuildCone(int segments = 24);
MeshData BuildPlane();  // in the x-z plane, facing +y
MeshData BuildQuad();   // in the x-y plane, facing -z

// Shapes whose rounding must stay round under the object's scale are built for it: `radius` is the rounding
// per axis in the mesh's own units (world radius over the axis's scale, at most 0.5).
MeshData BuildRoundedBox(const glm::vec3& radius, int cornerSegments = 3);
// A capsule along y: a cylinder closed by half-ellipsoids `capHeight` tall (own units, at most 0.5).
MeshData BuildCapsule(float capHeight, int segments = 24, int capRings = 6);

}  // namespace engine
