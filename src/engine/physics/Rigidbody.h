#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// Makes its object (and the colliders on it and below it) a moving body of the scene's PhysicsWorld.
// A dynamic body is moved by the simulation, which writes its pose into the Transform after every step;
// setting the Transform from code teleports it (velocity kept). A kinematic body follows its Transform and
// pushes dynamic bodies out of its way; Rigidbody::SetPosition/SetRotation move either kind without
// sweeping (a teleport). While disabled the colliders behave as if there were no Rigidbody.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void SetMass(float mass);  // kilograms; at least 0.001
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    // Slowing per second like an engine's drag: speed shrinks by 1 / (1 + drag) each second.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);

    // World units per second; a kinematic body reports the speed of its last move.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about the world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);

    // Bodies at rest fall asleep and cost nothing until something touches them or code moves them. A body
    // counts as at rest while it moves and turns slower than these speeds (units and radians per second)
    // for PhysicsWorld::kSleepDelay; bodies in touch sleep and wake together.
    bool IsSleeping() const;
    void WakeUp();
    float sleepSpeed() const { return m_sleepSpeed; }
    void SetSleepSpeed(float speed);
    float sleepAngularSpeed() const { return m_sleepAngularSpeed; }
    void SetSleepAngularSpeed(float speed);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    btRigidBody* LiveBody() const;
    void Changed();

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_sleepSpeed = 0.8f;
    float m_sleepAngularSpeed = 1.0f;
    // Kept while the body is not in a world, and carried over when it is rebuilt.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    PhysicsWorld* m_world = nullptr;
    PhysicsBody* m_body = nullptr;
};

}  // namespace engine
