#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsPart.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet side of one owner object: a Rigidbody's object with the colliders that move with it, or an
// object whose colliders are static. Built lazily from its components before the world steps or casts, and
// rebuilt when they change (parameters, scale, destruction); removing a component tears the Bullet objects
// down at once, so nothing in Bullet ever points at a component that is gone.
class PhysicsBody {
public:
    PhysicsBody(GameObject& owner, std::uint64_t serial, btDiscreteDynamicsWorld& world);
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    GameObject& owner() const { return *m_owner; }
    // Never reused, so trigger pairs can tell a body that left and came back from one that stayed.
    std::uint64_t serial() const { return m_serial; }
    Rigidbody* rigidbody() const { return m_rigidbody; }
    const std::vector<Collider*>& colliders() const { return m_colliders; }
    bool empty() const { return !m_rigidbody && m_colliders.empty(); }

    void SetRigidbody(Rigidbody* rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkDirty() { m_dirty = true; }
    // Forgets its components without touching them (the world goes away first).
    void Detach();
    // Takes an empty body over for another owner, keeping the storage it grew (no allocation in steady
    // state).
    void Reuse(GameObject& owner, std::uint64_t serial);

    // The moving Bullet body while built with a Rigidbody, else nullptr.
    btRigidBody* rigidBody() const { return m_rigid.get(); }
    // Moves the body to its Transform's pose at once, without sweeping or gaining velocity.
    void Teleport();
    void ApplyGravity(const glm::vec3& gravity);

    // Before the fixed steps of a frame (and before queries): rebuilds what changed, moves static parts and
    // teleports dynamic bodies whose Transform was set from code, aims kinematic bodies at their Transform.
    void SyncIn(const glm::vec3& gravity);
    // Before fixed step k of n (fraction k / n): kinematic bodies advance along their aimed move.
    void BeforeSubstep(float fraction);
    // After each fixed step: triggers riding on a body follow it.
    void AfterSubstep();
    // After the fixed steps: dynamic bodies write their pose into the Transform.
    void SyncOut();

    // The collider behind a ray hit on one of this body's Bullet objects (child index of a compound shape).
    static Collider* ColliderHit(const btCollisionObject& object, int childIndex);

private:
    struct Shape {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
        glm::vec3 scale;
    };
    // A collider with a Bullet object of its own: static, or a trigger riding on the body.
    struct Single {
        PhysicsPart part;
        std::unique_ptr<btCollisionObject> object;
        btTransform offset;  // from the body, when riding on one
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    bool NeedsRebuild() const;
    void Build(const glm::vec3& gravity);
    void BuildRigid(const std::vector<Shape*>& solids, const glm::vec3& gravity, const btTransform& pose);
    void AddSingle(Shape& shape, const btTransform* bodyPose);
    void Teardown();
    void MoveRiders();
    bool TransformMovedSinceWrite(const glm::vec3& position, const glm::quat& rotation) const;

    GameObject* m_owner;
    std::uint64_t m_serial;
    btDiscreteDynamicsWorld& m_world;
    Rigidbody* m_rigidbody = nullptr;
    std::vector<Collider*> m_colliders;
    bool m_dirty = true;
    bool m_built = false;

    std::vector<Shape> m_shapes;
    std::unique_ptr<btCollisionShape> m_emptyShape;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_rigid;
    PhysicsPart m_rigidPart;
    std::vector<std::unique_ptr<Single>> m_singles;
    // Storage kept for the next build: singles taken down, and the list of solid shapes.
    std::vector<std::unique_ptr<Single>> m_spareSingles;
    std::vector<Shape*> m_solids;

    // Kinematic move of this frame, spread over its fixed steps.
    btTransform m_aimFrom = btTransform::getIdentity();
    btTransform m_aimTo = btTransform::getIdentity();
    // The pose last written into the Transform of a dynamic body, to notice code moving it.
    glm::vec3 m_writtenPosition{0.0f};
    glm::quat m_writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform m_writtenPose = btTransform::getIdentity();
};

}  // namespace engine
