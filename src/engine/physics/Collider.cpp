/*
 * Connects a collider component to the physics world: enabling adds it to its scene's world, and
 * disabling or destroying it takes it out. Setters only store the value and mark the body dirty,
 * which leads to a rebuild at its next sync.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (m_world) m_world->Remove(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    // An equal value returns early, because marking the body dirty costs a full teardown and
    // rebuild.
    if (center == m_center) return;
    m_center = center;
    Changed();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) return;
    m_isTrigger = isTrigger;
    Changed();
}

void Collider::SetFriction(float friction) {
    if (friction == m_friction) return;
    m_friction = friction;
    Changed();
}

void Collider::SetBounciness(float bounciness) {
    if (bounciness == m_bounciness) return;
    m_bounciness = bounciness;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    return m_body ? m_body->rigidbody() : nullptr;
}

void Collider::Changed() {
    // Without a body there is nothing to mark; a later build reads the current fields.
    if (m_body) m_body->MarkDirty();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(scene())) world->Add(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

}  // namespace engine
