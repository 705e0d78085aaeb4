#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// A collision volume on its object. It belongs to the nearest enabled Rigidbody on its object or an ancestor
// (looked up when either of them is enabled); without one it is static and follows its Transform. The
// object's world scale applies to the volume. A trigger detects overlaps without pushing anything back;
// its object and the overlapping one both get OnTriggerEnter once per entry.
class Collider : public Component {
public:
    ~Collider() override;

    const glm::vec3& center() const { return m_center; }  // in the object's local units
    void SetCenter(const glm::vec3& center);
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Surface response. Bullet multiplies the frictions of two touching bodies and their restitutions.
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // The Rigidbody this collider moves with while it is in a world, else nullptr.
    Rigidbody* attachedRigidbody() const;

    // A Bullet shape of this collider's size for an object of world scale `scale`, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A shape parameter changed: the world rebuilds the collider before it next steps or casts.
    void Changed();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    glm::vec3 m_center{0.0f};
    bool m_isTrigger = false;
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;
    PhysicsWorld* m_world = nullptr;
    PhysicsBody* m_body = nullptr;
};

}  // namespace engine
