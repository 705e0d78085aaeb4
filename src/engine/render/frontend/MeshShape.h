#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {

// How finely a curved mesh is built: small on screen (and in the sun's low-resolution view) a coarse mesh
// looks the same and costs a fraction of the vertices, which a CPU rasteriser pays on the main thread.
enum class MeshDetail { Full, Medium, Coarse };

// Which built mesh an object is drawn with. Rounded boxes and capsules depend on the object's scale (their
// corners stay round), with the radii rounded to 1/128 so that objects of one kind share one mesh; flat
// shapes have one build only. Equal keys are one mesh, so a backend builds each key once and copies with
// equal keys can go out in one draw.
struct MeshShape {
    std::uint64_t key = 0;
    PrimitiveMesh mesh = PrimitiveMesh::Box;  // what is built: a rounded box without rounding is a box
    glm::vec3 cornerRadius{0.0f};             // rounded boxes: per axis, as a share of the unit box
    float capHeight = 0.0f;                   // capsules: each end's height, as a share of the unit box
    MeshDetail detail = MeshDetail::Full;
    friend bool operator==(const MeshShape& a, const MeshShape& b) { return a.key == b.key; }
};

MeshShape MeshShapeFor(PrimitiveMesh mesh, float cornerRadius, const glm::vec3& scale,
                       MeshDetail detail = MeshDetail::Full);

}  // namespace engine
