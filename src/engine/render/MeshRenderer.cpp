/*
 * Converts between primitive meshes and their names, searching one shared table in both
 * directions.
 */
#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new mesh needs a row here and a larger array size; a size raised without a row would leave an
// empty name paired with Box.
constexpr std::array<std::pair<std::string_view, PrimitiveMesh>, 8> kMeshNames{{
    {"box", PrimitiveMesh::Box},
    {"sphere", PrimitiveMesh::Sphere},
    {"cylinder", PrimitiveMesh::Cylinder},
    {"capsule", PrimitiveMesh::Capsule},
    {"cone", PrimitiveMesh::Cone},
    {"plane", PrimitiveMesh::Plane},
    {"quad", PrimitiveMesh::Quad},
    {"roundedBox", PrimitiveMesh::RoundedBox},
}};

}  // namespace

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    for (const auto& [known, mesh] : kMeshNames) {
        if (known == name) return mesh;
    }
    return std::nullopt;
}

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
    for (const auto& [name, known] : kMeshNames) {
        if (known == mesh) return name;
    }
    // Reached only for a value without a row.
    return {};
}

}  // namespace engine
