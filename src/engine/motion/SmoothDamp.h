#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace engine {

// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds to
// get there, carrying its speed in `velocity` between calls. Never passes the target; `maxSpeed` caps the
// speed. A step of zero or negative time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
