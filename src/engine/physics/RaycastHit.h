#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a ray cast hit first.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the body the collider moves with, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit surface normal at the point, facing the ray
    float distance = 0.0f;   // from the ray's origin
};

// Whether ray casts see trigger colliders.
enum class QueryTriggers { Hit = 0, Ignore = 1 };

}  // namespace engine
