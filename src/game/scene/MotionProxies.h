#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/motion/BezierPath.h"

namespace engine {
class PathComponent;
}

// Moves its object along a path at a constant speed; the path and the end behaviour come from the template.
class ShipFollowProxy : public engine::Component {
public:
    engine::PathComponent* pathCreator = nullptr;
    engine::EndOfPath endOfPathInstruction = engine::EndOfPath::Loop;
    float speed = 5.0f;
    float distanceTravelled = 0.0f;
    bool isFollow = true;

    void Update() override;
    void Reset() { distanceTravelled = 0.0f; }
};

// Spins its object about its own axes, `speed` degrees per second about x, y and z.
class RotateProxy : public engine::Component {
public:
    glm::vec3 speed{0.0f, 0.0f, 90.0f};

    void Update() override;
};
