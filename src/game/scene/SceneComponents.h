#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets templates carry the scene's behaviours by their class names.
void RegisterSceneComponents(engine::ComponentRegistry& registry);
