#pragma once

namespace engine {

class ComponentRegistry;

// Registers Rigidbody, BoxCollider and SphereCollider with their template fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
