#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Built-in meshes, each one unit across (a plane lies flat, a quad faces -Z); size comes from the transform.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, RoundedBox };

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);  // "box", "roundedBox", ...
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);

// Draws a primitive mesh with a material at its object's transform, for cameras whose culling mask holds
// the object's layer. Disabling the component hides it.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Material material;
    float cornerRadius = 0.1f;  // rounded box corners, as a share of the smallest side (0..0.5)
};

}  // namespace engine
