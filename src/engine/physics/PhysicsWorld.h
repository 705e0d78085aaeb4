#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class PhysicsBody;
class Rigidbody;

// The physics of one scene, over Bullet. It steps at a fixed 50 Hz on scaled frame time with an accumulator
// (at most kMaxStepsPerFrame steps a frame; time beyond that is dropped rather than caught up). Colliders
// and Rigidbodies join the world of their scene while enabled and active, and leave when disabled,
// deactivated or destroyed; a world made after them adopts the ones already enabled.
//
// After the steps of a frame, every new trigger overlap calls OnTriggerEnter(other) on the enabled
// components of both objects (a body's object is its Rigidbody's object). Those calls happen outside Bullet;
// they may disable or destroy anything, including the objects being told.
//
// Destroy the world before its scene.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kFixedStep = 1.0f / 50.0f;
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr int kSystemOrder = 200;  // among the scene's frame systems
    static constexpr float kMaxRayDistance = 1e5f;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // How long a body must stay below its sleeping speeds (see Rigidbody) before it, and everything
    // touching it, sleeps. Short, so that a heap of bodies that has been hit stops costing soon after it
    // has come to rest. Bullet keeps this for the whole process.
    static constexpr float kSleepDelay = 0.2f;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // A world for `scene`, already stepping as one of its frame systems.
    static std::unique_ptr<PhysicsWorld> Install(Scene& scene, int order = kSystemOrder);
    // The world of `scene`, or nullptr.
    static PhysicsWorld* For(const Scene& scene);

    Scene& scene() const { return m_scene; }
    const glm::vec3& gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& gravity);

    // The frame system: advances by the frame's scaled time.
    void Step(float deltaTime, float unscaledDeltaTime) override;
    // Runs the fixed steps that fall due after `seconds` more time; returns how many ran.
    int Advance(float seconds);

    // The closest collider on a layer of `layerMask` that the ray meets within maxDistance. Triggers count
    // unless told otherwise, as in other engines; the game keeps its tap targets on a layer of their own.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Hit);

    // Objects with colliders or a Rigidbody in the world.
    std::size_t bodyCount() const { return m_bodies.size(); }

    // Called by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

private:
    PhysicsBody& BodyFor(GameObject& owner);
    Rigidbody* NearestRigidbody(GameObject& from) const;
    void Move(Collider& collider, PhysicsBody& to);
    void DropIfEmpty(PhysicsBody& body);
    void SyncIn();
    void CollectTriggers();
    void DispatchTriggers();
    void Notify(GameObject& target, std::uint64_t targetSerial, GameObject& other, std::uint64_t otherSerial);
    bool Alive(GameObject* object, std::uint64_t serial) const;

    Scene& m_scene;
    bool m_installed = false;
    bool m_registered = false;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    double m_accumulator = 0.0;
    bool m_stepping = false;

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;

    // In creation order, so Bullet sees the same sequence on every run.
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    using BodyMap = std::unordered_map<const GameObject*, PhysicsBody*>;
    BodyMap m_bodyByOwner;
    std::uint64_t m_nextSerial = 0;
    // Bodies and map nodes of owners that left, kept for the next owner to join: pooled objects switch on
    // and off all the time, and this keeps that free of heap allocation once the pool has warmed up.
    std::vector<std::unique_ptr<PhysicsBody>> m_spareBodies;
    std::vector<BodyMap::node_type> m_spareNodes;
    std::vector<Collider*> m_scratchColliders;

    TriggerTracker m_triggers;
    std::vector<TriggerEntry> m_dispatching;
};

}  // namespace engine
