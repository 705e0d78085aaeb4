/*
 * Steps a value or a vector towards a target with a damped spring. Both overloads limit the
 * remaining offset by the speed cap, advance offset and velocity with a shared decay factor, then
 * snap to the target on overshoot. The caller must keep `velocity` between calls, as it is the
 * only state.
 */
#include "engine/motion/SmoothDamp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Keeps the division for omega finite when the smooth time is zero or negative.
constexpr float kMinSmoothTime = 1e-4f;

// The spring's decay over one step: a polynomial fit of exp(-x) that stays accurate for large steps.
float Decay(float omega, float deltaTime) {
    // At x = 1 this gives 1 / 2.715 = 0.3683, against 0.3679 for exp(-1).
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    // With maxSpeed 10 and smoothTime 0.5 the offset is held to 5: going from 0 to 20, the goal
    // becomes 5.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;  // the target, brought within reach of the speed cap
    // Needs the old velocity, so it comes before the update below.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Compares with the real target, not the capped goal. A rising move that ends above it, or a
    // falling one that ends below, stops there with no speed left to carry it on.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    // Scales the whole vector, so the cap keeps the direction. An infinite cap never enters this
    // branch.
    if (changeLength > maxChange) change *= maxChange / changeLength;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace engine
