/*
 * Steps Bullet for one scene and keeps its bodies matched to the scene's components. Add and
 * Remove group colliders under the nearest Rigidbody's object, or under their own object when
 * there is none, and recycle bodies that run empty. Advance turns frame time into fixed steps:
 * SyncIn takes transforms in, CollectTriggers follows each step, SyncOut writes poses back, and
 * DispatchTriggers then calls the handlers. The user pointer of a Bullet object leads back to its
 * PhysicsPart, which the pair filter, the ray callback and the trigger pass rely on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsPart.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

const PhysicsPart* PartOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsPart*>(object->getUserPointer()) : nullptr;
}

const PhysicsPart* PartOf(const btBroadphaseProxy* proxy) {
    return PartOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Once installed, this replaces Bullet's own group and mask test. A rejected pair does not enter
// the pair cache, so it costs no contact tests and yields no manifold for CollectTriggers.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsPart* a = PartOf(proxy0);
        const PhysicsPart* b = PartOf(proxy1);
        return a && b && PhysicsPart::Interacts(*a, *b);
    }
};

// The closest accepted hit; colliders are checked one by one, also inside compound shapes.
struct ClosestColliderRay : btCollisionWorld::RayResultCallback {
    ClosestColliderRay(std::uint32_t mask, QueryTriggers triggers) : layerMask(mask), triggerMode(triggers) {}

    bool Accepts(const Collider& candidate) const {
        if (candidate.IsDestroyed() || !candidate.isActiveAndEnabled()) return false;
        if (candidate.isTrigger() && triggerMode == QueryTriggers::Ignore) return false;
        // Layer 3 passes when bit 3 of the mask (value 8) is set. The range check comes first
        // because shifting by a negative count or by 32 is undefined.
        const int layer = candidate.gameObject().layer();
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }

    // An early rejection by part. A part with no collider of its own may hold several on different
    // layers, so it is let through and addSingleResult judges the child that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsPart* part = PartOf(proxy);
        if (!part || !part->collides) return false;
        return !part->collider || Accepts(*part->collider);
    }

    // The returned fraction is where Bullet cuts the ray off. Returning the old value for a
    // refused collider lets the ray pass through it and still reach things behind.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // For a compound shape Bullet reports the child index in m_triangleIndex; a plain convex
        // shape comes without shape info and gives -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* found = PhysicsBody::ColliderHit(*result.m_collisionObject, child);
        if (!found || !Accepts(*found)) return m_closestHitFraction;
        collider = found;
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    std::uint32_t layerMask;
    QueryTriggers triggerMode;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(scene) {
    // Bullet keeps raw pointers to these parts, so they are built before m_dynamics, which as a
    // later member is also destroyed before them.
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_filter = std::make_unique<PairFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                           m_solver.get(), m_configuration.get());
    m_dynamics->setGravity(ToBullet(m_gravity));
    gDeactivationTime = kSleepDelay;
    // Sleeping and static objects keep their bounds; the bodies update them when they move.
    m_dynamics->setForceUpdateAllAabbs(false);

    // An unregistered world ignores both Add overloads and is not found by For, so the first world
    // of the scene keeps its components.
    if (For(scene)) {
        Log::Error("the scene already has a physics world; this one stays empty");
        return;
    }
    Worlds().push_back(this);
    m_registered = true;

    // Components enabled before the world existed join it now, bodies first so colliders find them.
    std::vector<Rigidbody*> rigidbodies;
    scene.FindObjectsOfType(rigidbodies);
    for (Rigidbody* rigidbody : rigidbodies) {
        if (rigidbody->isActiveAndEnabled()) Add(*rigidbody);
    }
    std::vector<Collider*> colliders;
    scene.FindObjectsOfType(colliders);
    for (Collider* collider : colliders) {
        if (collider->isActiveAndEnabled()) Add(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (m_installed) m_scene.RemoveSystem(this);
    if (m_registered) std::erase(Worlds(), this);
    // The components outlive the world, so their links to it are cleared, and Detach makes the
    // body forget them in turn. The bodies refer to m_dynamics and must go while it still exists.
    for (auto& body : m_bodies) {
        if (Rigidbody* rigidbody = body->rigidbody()) {
            rigidbody->m_world = nullptr;
            rigidbody->m_body = nullptr;
        }
        for (Collider* collider : body->colliders()) {
            collider->m_world = nullptr;
            collider->m_body = nullptr;
        }
        body->Detach();
    }
    m_bodies.clear();
    m_bodyByOwner.clear();
    m_spareBodies.clear();
    m_spareNodes.clear();
}

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Scene& scene, int order) {
    auto world = std::make_unique<PhysicsWorld>(scene);
    scene.AddSystem(world.get(), order);
    world->m_installed = true;
    return world;
}

PhysicsWorld* PhysicsWorld::For(const Scene& scene) {
    for (PhysicsWorld* world : Worlds()) {
        if (&world->m_scene == &scene) return world;
    }
    return nullptr;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    m_dynamics->setGravity(ToBullet(gravity));
    for (auto& body : m_bodies)
        body->ApplyGravity(gravity);
}

// A recycled body also gets a new serial and goes to the end of m_bodies, just like a new one. The
// returned reference survives growth of m_bodies, since the vector holds pointers.
PhysicsBody& PhysicsWorld::BodyFor(GameObject& owner) {
    auto found = m_bodyByOwner.find(&owner);
    if (found != m_bodyByOwner.end()) return *found->second;
    if (m_spareBodies.empty()) {
        m_bodies.push_back(std::make_unique<PhysicsBody>(owner, ++m_nextSerial, *m_dynamics));
    } else {
        m_bodies.push_back(std::move(m_spareBodies.back()));
        m_spareBodies.pop_back();
        m_bodies.back()->Reuse(owner, ++m_nextSerial);
    }
    PhysicsBody& body = *m_bodies.back();
    if (m_spareNodes.empty()) {
        m_bodyByOwner[&owner] = &body;
    } else {
        BodyMap::node_type node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        node.key() = &owner;
        node.mapped() = &body;
        m_bodyByOwner.insert(std::move(node));
    }
    return body;
}

// Starts at the object itself and climbs through its parents. A Rigidbody counts only while its
// m_world is this world, so Add sets that link before calling here and Remove clears it first.
Rigidbody* PhysicsWorld::NearestRigidbody(GameObject& from) const {
    for (GameObject* object = &from; object; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            if (rigidbody && rigidbody->m_world == this) return rigidbody;
        }
    }
    return nullptr;
}

// The collider must already be on a body. The body it leaves may end up empty, and dropping that
// one is left to the callers.
void PhysicsWorld::Move(Collider& collider, PhysicsBody& to) {
    if (collider.m_body == &to) return;
    collider.m_body->RemoveCollider(collider);
    to.AddCollider(collider);
    collider.m_body = &to;
}

void PhysicsWorld::DropIfEmpty(PhysicsBody& body) {
    if (!body.empty()) return;
    if (auto found = m_bodyByOwner.find(&body.owner()); found != m_bodyByOwner.end())
        m_spareNodes.push_back(m_bodyByOwner.extract(found));
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [&](const auto& p) { return p.get() == &body; });
    if (it != m_bodies.end()) {
        m_spareBodies.push_back(std::move(*it));
        m_bodies.erase(it);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_world || !m_registered) return;
    Rigidbody* rigidbody = NearestRigidbody(collider.gameObject());
    PhysicsBody& body = BodyFor(rigidbody ? rigidbody->gameObject() : collider.gameObject());
    body.AddCollider(collider);
    collider.m_world = this;
    collider.m_body = &body;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_world != this) return;
    PhysicsBody& body = *collider.m_body;
    body.RemoveCollider(collider);
    collider.m_world = nullptr;
    collider.m_body = nullptr;
    DropIfEmpty(body);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.m_world || !m_registered) return;
    PhysicsBody& body = BodyFor(rigidbody.gameObject());
    body.SetRigidbody(&rigidbody);
    rigidbody.m_world = this;
    rigidbody.m_body = &body;
    // Colliders below it that were static or on a body further up now move with it.
    std::vector<Collider*>& below = m_scratchColliders;
    below.clear();
    rigidbody.gameObject().GetComponentsInChildren(below);
    for (Collider* collider : below) {
        // With a new Rigidbody on B, between A above and C below, colliders under B leave A's
        // body, while those under C still find C's Rigidbody first and stay.
        if (collider->m_world != this || NearestRigidbody(collider->gameObject()) != &rigidbody) continue;
        // Kept aside because Move overwrites m_body. If it is this same body, it is not dropped,
        // since it now has the Rigidbody.
        PhysicsBody* from = collider->m_body;
        Move(*collider, body);
        DropIfEmpty(*from);
    }
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (rigidbody.m_world != this) return;
    PhysicsBody& body = *rigidbody.m_body;
    body.SetRigidbody(nullptr);
    rigidbody.m_world = nullptr;
    rigidbody.m_body = nullptr;
    // Its colliders become static where they are, or join the next Rigidbody up.
    std::vector<Collider*>& colliders = m_scratchColliders;
    // A copy, because Move removes colliders from the body's own list while the loop runs.
    colliders.assign(body.colliders().begin(), body.colliders().end());
    for (Collider* collider : colliders) {
        Rigidbody* next = NearestRigidbody(collider->gameObject());
        Move(*collider, BodyFor(next ? next->gameObject() : collider->gameObject()));
    }
    DropIfEmpty(body);
}

void PhysicsWorld::Step(float deltaTime, float /*unscaledDeltaTime*/) {
    Advance(deltaTime);
}

// With steps of 0.02 s, 0.05 s of stored time runs two steps and keeps 0.01 s. After a stall of
// 0.5 s, 25 steps are due, five run and the rest of the time is thrown away.
int PhysicsWorld::Advance(float seconds) {
    if (m_stepping) {
        Log::Error("physics cannot step from inside its own step");
        return 0;
    }
    if (seconds > 0.0f) m_accumulator += seconds;
    // A little slack so that frames of exactly one step do not lose one to rounding.
    int steps = static_cast<int>(std::floor((m_accumulator + 1e-6) / kFixedStep));
    if (steps > kMaxStepsPerFrame) {
        steps = kMaxStepsPerFrame;
        m_accumulator = 0.0;
    } else {
        // The slack can grant a step slightly early, which would leave a tiny negative remainder;
        // it is clamped to zero.
        m_accumulator = std::max(0.0, m_accumulator - steps * static_cast<double>(kFixedStep));
    }
    if (steps == 0) return 0;

    m_stepping = true;
    SyncIn();
    for (int k = 1; k <= steps; ++k) {
        const float fraction = static_cast<float>(k) / static_cast<float>(steps);
        for (auto& body : m_bodies)
            body->BeforeSubstep(fraction);
        // With zero as the substep limit, Bullet runs exactly one step of the given length and
        // does no time keeping of its own.
        m_dynamics->stepSimulation(kFixedStep, 0, kFixedStep);
        for (auto& body : m_bodies)
            body->AfterSubstep();
        // Manifolds describe the latest step, so they are read inside the loop; contacts of
        // earlier steps would be lost after it.
        CollectTriggers();
    }
    for (auto& body : m_bodies)
        body->SyncOut();
    m_stepping = false;
    DispatchTriggers();
    return steps;
}

void PhysicsWorld::SyncIn() {
    for (auto& body : m_bodies)
        body->SyncIn(m_gravity);
}

void PhysicsWorld::CollectTriggers() {
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0) continue;
        const PhysicsPart* a = PartOf(manifold->getBody0());
        const PhysicsPart* b = PartOf(manifold->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        // Entering takes a real overlap; staying in only some contact, so a resting body does not flicker.
        bool touching = m_triggers.WasTouching(*a->body, *b->body);
        // Bullet also keeps contact points with a small positive distance. A gap of 0.01 therefore
        // continues an earlier touch but does not start one.
        for (int j = 0; j < contacts && !touching; ++j)
            touching = manifold->getContactPoint(j).getDistance() <= 0.0f;
        if (touching) m_triggers.Touch(*a->body, *b->body);
    }
    m_triggers.EndStep();
}

// An owner whose body was dropped and made anew has another serial: an entry with 7 fails against
// the new body's 8. The pointer is just a key until the lookup succeeds, so IsDestroyed is asked
// last.
bool PhysicsWorld::Alive(GameObject* object, std::uint64_t serial) const {
    auto found = m_bodyByOwner.find(object);
    return found != m_bodyByOwner.end() && found->second->serial() == serial && !object->IsDestroyed();
}

void PhysicsWorld::DispatchTriggers() {
    m_triggers.TakeEntries(m_dispatching);
    // Handlers may change the world; each call first checks that both objects are still in it.
    for (const TriggerEntry& entry : m_dispatching) {
        if (!Alive(entry.first, entry.firstSerial) || !Alive(entry.second, entry.secondSerial)) continue;
        Notify(*entry.first, entry.firstSerial, *entry.second, entry.secondSerial);
        if (!Alive(entry.first, entry.firstSerial) || !Alive(entry.second, entry.secondSerial)) continue;
        Notify(*entry.second, entry.secondSerial, *entry.first, entry.firstSerial);
    }
    m_dispatching.clear();
}

void PhysicsWorld::Notify(GameObject& target, std::uint64_t targetSerial, GameObject& other,
                          std::uint64_t otherSerial) {
    // Uses an index and a fresh size on every round, since a handler may change the component list
    // and leave an iterator dangling.
    for (std::size_t i = 0;; ++i) {
        if (!Alive(&target, targetSerial) || !Alive(&other, otherSerial)) return;
        const auto& components = target.components();
        if (i >= components.size()) return;
        Component* component = components[i].get();
        if (!component->IsDestroyed() && component->isActiveAndEnabled()) component->OnTriggerEnter(other);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                           QueryTriggers triggers) {
    // Reset first, so a miss or an unusable argument leaves a default hit rather than an old one.
    hit = RaycastHit{};
    const float length = glm::length(ray.direction);
    if (!(maxDistance > 0.0f) || !(length > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 direction = ray.direction / length;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // During a step this is skipped, as SyncIn would aim kinematic bodies anew halfway through
    // their move. Otherwise bounds are refreshed after it, because the ray finds its candidates
    // through them.
    if (!m_stepping) {
        SyncIn();
        m_dynamics->updateAabbs();
    }
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * distance);
    ClosestColliderRay callback(layerMask, triggers);
    m_dynamics->rayTest(from, to, callback);
    if (!callback.collider) return false;
    const float fraction = static_cast<float>(callback.m_closestHitFraction);
    hit.collider = callback.collider;
    hit.gameObject = &callback.collider->gameObject();
    hit.rigidbody = callback.collider->attachedRigidbody();
    // The direction has unit length, so the fraction scales to world units: 0.2 along a ray of 50
    // is a distance of 10.
    hit.distance = fraction * distance;
    hit.point = ray.origin + direction * hit.distance;
    const glm::vec3 normal = ToGlm(callback.normal);
    const float normalLength = glm::length(normal);
    hit.normal = normalLength > 0.0f ? normal / normalLength : -direction;
    return true;
}

}  // namespace engine
