#pragma once

namespace engine {

class ComponentRegistry;

// Registers the visual components templates may name: "MeshRenderer", "Light", "TextMesh" and "Camera".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
