/*
 * Keeps a body's settings and hands them to the Bullet body behind it while one exists. Changes to
 * mass, kinematic state, gravity and drag are stored and mark the PhysicsBody dirty, whereas
 * velocities and sleep thresholds are also written to the live body at once. Velocity and pose are
 * read from the live body first, falling back to the stored velocity or the Transform. Enabling
 * joins the scene's PhysicsWorld; disabling or destroying leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Remove(*this);
}

// Null both without a PhysicsBody and while that one has no btRigidBody, so callers need only this
// one test.
btRigidBody* Rigidbody::LiveBody() const {
    return m_body ? m_body->rigidBody() : nullptr;
}

void Rigidbody::Changed() {
    if (m_body) m_body->MarkDirty();
}

void Rigidbody::SetMass(float mass) {
    constexpr float kLightest = 0.001f;
    // Written as a negation so that NaN, which fails every comparison, is raised along with zero
    // and negative masses.
    if (!(mass >= kLightest)) {
        Log::Warning("Rigidbody mass {} raised to {}", mass, kLightest);
        mass = kLightest;
    }
    if (mass == m_mass) return;
    m_mass = mass;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == m_useGravity) return;
    m_useGravity = useGravity;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // Negative values and NaN both fail the comparison and become 0.
    drag = drag > 0.0f ? drag : 0.0f;
    if (drag == m_drag) return;
    m_drag = drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag = angularDrag > 0.0f ? angularDrag : 0.0f;
    if (angularDrag == m_angularDrag) return;
    m_angularDrag = angularDrag;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* body = LiveBody()) return ToGlm(body->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    m_velocity = velocity;
    if (btRigidBody* body = LiveBody()) {
        body->setLinearVelocity(ToBullet(velocity));
        // A sleeping body is not moved by the simulation, so a new velocity has to wake it.
        // Setting zero leaves a sleeper asleep.
        if (velocity != glm::vec3(0.0f)) body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = LiveBody()) return ToGlm(body->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    m_angularVelocity = angularVelocity;
    if (btRigidBody* body = LiveBody()) {
        body->setAngularVelocity(ToBullet(angularVelocity));
        if (angularVelocity != glm::vec3(0.0f)) body->activate(true);
    }
}

glm::vec3 Rigidbody::position() const {
    if (btRigidBody* body = LiveBody()) return ToGlm(body->getWorldTransform().getOrigin());
    return transform().position();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
    if (m_body) m_body->Teleport();
}

glm::quat Rigidbody::rotation() const {
    // The quaternion is derived from Bullet's rotation matrix, so normalizing takes out rounding
    // error in its length.
    if (btRigidBody* body = LiveBody()) return glm::normalize(ToGlm(body->getWorldTransform().getRotation()));
    return transform().rotation();
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
    if (m_body) m_body->Teleport();
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = LiveBody();
    // A body that is only waiting to fall asleep still counts as awake, and so does one without a
    // live body.
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::SetSleepSpeed(float speed) {
    m_sleepSpeed = speed > 0.0f ? speed : 0.0f;
    // Bullet takes both thresholds in one call, so the stored angular one is passed along
    // unchanged.
    if (btRigidBody* body = LiveBody()) body->setSleepingThresholds(m_sleepSpeed, m_sleepAngularSpeed);
}

void Rigidbody::SetSleepAngularSpeed(float speed) {
    m_sleepAngularSpeed = speed > 0.0f ? speed : 0.0f;
    if (btRigidBody* body = LiveBody()) body->setSleepingThresholds(m_sleepSpeed, m_sleepAngularSpeed);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody()) body->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(scene())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

}  // namespace engine
