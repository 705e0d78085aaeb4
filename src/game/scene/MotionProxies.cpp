/*
 * Advances two simple motions by frame time, one along a path and one about the object's own axes.
 */
#include "game/scene/MotionProxies.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/PathComponent.h"

void ShipFollowProxy::Update() {
    if (!pathCreator || !isFollow) return;
    distanceTravelled += speed * engine::Time::deltaTime();
    const engine::BezierPath& path = pathCreator->path();
    // The travelled distance keeps growing; the end setting decides what happens past the path's
    // length.
    transform().SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    transform().SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void RotateProxy::Update() {
    const glm::vec3 step = speed * engine::Time::deltaTime();
    // Multiplying on the right turns about the object's own axes.
    transform().SetLocalRotation(transform().localRotation() * engine::Transform::QuatFromEuler(step));
}
