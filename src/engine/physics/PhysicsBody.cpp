/*
 * Turns one owner's colliders into Bullet objects and carries poses between Transforms and the
 * simulation. With a live Rigidbody, the solid colliders form one rigid body and each trigger is a
 * separate object that rides on it; without one, each collider is a static object. SyncIn rebuilds
 * or passes on moves made by code, the substep methods keep kinematic bodies and riders in place,
 * and SyncOut writes simulated poses back. The m_written fields hold the last pose exchanged,
 * which is how a move from code is told apart from one made by the simulation.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Mirrored objects have negative scale, but shapes need positive sizes. Build and NeedsRebuild
// both use this, so the scales they compare are of the same kind.
glm::vec3 AbsScale(const Collider& collider) {
    return glm::abs(collider.transform().lossyScale());
}

void ColliderPose(const Collider& collider, glm::vec3& position, glm::quat& rotation) {
    const Transform& t = collider.transform();
    position = t.TransformPoint(collider.center());
    rotation = t.rotation();
}

// Engine drag shrinks speed by 1 / (1 + drag) per second; Bullet's damping by (1 - damping) per second.
btScalar DampingFromDrag(float drag) {
    // Solving 1 - damping = 1 / (1 + drag) gives drag / (1 + drag): a drag of 1 becomes 0.5 and 3
    // becomes 0.75, so finite drag maps below Bullet's limit of 1.
    return drag > 0.0f ? static_cast<btScalar>(drag / (1.0f + drag)) : btScalar(0);
}

// Wakes the dynamic bodies in a region, so a pile does not hang in the air when its support goes away.
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

}  // namespace

PhysicsBody::PhysicsBody(GameObject& owner, std::uint64_t serial, btDiscreteDynamicsWorld& world)
    : m_owner(&owner), m_serial(serial), m_world(world) {}

// Objects have to leave the Bullet world before they are freed, so that world must outlive this
// body. A Rigidbody still set here must be alive too, because Teardown stores velocities in it.
PhysicsBody::~PhysicsBody() {
    Teardown();
}

void PhysicsBody::SetRigidbody(Rigidbody* rigidbody) {
    // Runs before the pointer changes, so the velocities are saved to the old Rigidbody and not to
    // the new one.
    Teardown();
    m_rigidbody = rigidbody;
    m_dirty = true;
}

void PhysicsBody::AddCollider(Collider& collider) {
    m_colliders.push_back(&collider);
    m_dirty = true;
}

// Tears down at once instead of just marking the body dirty, because shapes and parts hold raw
// pointers to the collider, which may be about to be freed. The remaining colliders return at the
// next SyncIn.
void PhysicsBody::RemoveCollider(Collider& collider) {
    Teardown();
    std::erase(m_colliders, &collider);
    m_dirty = true;
}

void PhysicsBody::Detach() {
    Teardown();
    m_rigidbody = nullptr;
    m_colliders.clear();
}

// Gives an emptied body a new owner. The spare Singles are kept, so the next build can take them
// instead of allocating.
void PhysicsBody::Reuse(GameObject& owner, std::uint64_t serial) {
    Detach();
    m_owner = &owner;
    m_serial = serial;
    m_dirty = true;
}

// Jumps the rigid body to the owner's Transform with no sweep in between and leaves its velocity
// alone. Both Bullet transforms are set because SyncIn takes a kinematic body's starting point
// from the interpolation one. Recording the pose as written stops the next SyncIn from seeing the
// same move again.
void PhysicsBody::Teleport() {
    if (!m_rigid) return;
    const Transform& t = m_owner->transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const btTransform pose = ToBullet(position, rotation);
    m_rigid->setWorldTransform(pose);
    m_rigid->setInterpolationWorldTransform(pose);
    m_rigid->activate(true);
    m_aimFrom = m_aimTo = pose;
    m_writtenPosition = position;
    m_writtenRotation = rotation;
    m_writtenPose = pose;
    MoveRiders();
}

// Bodies opt out of the world's own gravity in BuildRigid, so a change has to be given to each
// one. Waking the body matters because a sleeping one would not react to it.
void PhysicsBody::ApplyGravity(const glm::vec3& gravity) {
    if (!m_rigid || !m_rigidbody || m_rigid->isStaticOrKinematicObject()) return;
    m_rigid->setGravity(m_rigidbody->useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
    m_rigid->activate(true);
}

bool PhysicsBody::NeedsRebuild() const {
    if (m_dirty || !m_built) return true;
    // Requiring m_rigid as well ends the condition after one rebuild, since Build makes no rigid
    // body for a destroyed Rigidbody.
    if (m_rigidbody && m_rigidbody->IsDestroyed() && m_rigid) return true;
    for (const Shape& shape : m_shapes) {
        if (shape.collider->IsDestroyed()) return true;
        // Shapes have the scale baked in. A change from 1 to 1.00001 on any axis rebuilds, while
        // float noise below 1e-6 does not.
        if (glm::any(glm::greaterThan(glm::abs(AbsScale(*shape.collider) - shape.scale), glm::vec3(1e-6f))))
            return true;
    }
    return false;
}

// Appends to m_shapes and m_singles, so Teardown has to come first. Destroyed colliders are
// skipped, and a destroyed Rigidbody counts as none, which turns the remaining colliders static.
void PhysicsBody::Build(const glm::vec3& gravity) {
    m_dirty = false;
    m_built = true;
    for (Collider* collider : m_colliders) {
        if (collider->IsDestroyed()) continue;
        const glm::vec3 scale = AbsScale(*collider);
        std::unique_ptr<btCollisionShape> shape = collider->CreateShape(scale);
        // ColliderHit uses this pointer to get from a shape back to its collider.
        shape->setUserPointer(collider);
        m_shapes.push_back(Shape{collider, std::move(shape), scale});
    }

    Rigidbody* rigidbody = m_rigidbody && !m_rigidbody->IsDestroyed() ? m_rigidbody : nullptr;
    if (!rigidbody) {
        for (Shape& shape : m_shapes)
            AddSingle(shape, nullptr);
        return;
    }
    const Transform& t = m_owner->transform();
    const btTransform pose = ToBullet(t.position(), t.rotation());
    // Pointers into m_shapes are taken only now that it has stopped growing, since a push_back
    // could move its elements.
    m_solids.clear();
    for (Shape& shape : m_shapes) {
        if (!shape.collider->isTrigger()) m_solids.push_back(&shape);
    }
    BuildRigid(m_solids, gravity, pose);
    for (Shape& shape : m_shapes) {
        if (shape.collider->isTrigger()) AddSingle(shape, &pose);
    }
}

void PhysicsBody::BuildRigid(const std::vector<Shape*>& solids, const glm::vec3& gravity,
                             const btTransform& pose) {
    const Rigidbody& rb = *m_rigidbody;
    const Transform& t = m_owner->transform();
    const glm::vec3 ownerPosition = t.position();
    const glm::quat inverseRotation = glm::inverse(t.rotation());

    btCollisionShape* shape = nullptr;
    if (solids.empty()) {
        // A body with no solid colliders still needs a shape; this one lets it move without
        // touching anything.
        m_emptyShape = std::make_unique<btEmptyShape>();
        shape = m_emptyShape.get();
    } else if (solids.size() == 1 && &solids[0]->collider->gameObject() == m_owner &&
               solids[0]->collider->center() == glm::vec3(0.0f)) {
        // A lone shape can be used directly only when its centre and axes match the owner's,
        // because Bullet places a shape at the body's origin.
        shape = solids[0]->shape.get();
    } else {
        // Off-centre or several colliders: one compound placed relative to the owner's unscaled frame.
        m_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (Shape* solid : solids) {
            glm::vec3 position;
            glm::quat rotation;
            ColliderPose(*solid->collider, position, rotation);
            // For an unrotated owner at (10, 0, 0) and a collider centred at (12, 1, 0), the
            // offset is (2, 1, 0). The body's origin, and so its centre of mass, stays at the
            // owner's position.
            const btTransform offset =
                ToBullet(inverseRotation * (position - ownerPosition), inverseRotation * rotation);
            m_compound->addChildShape(offset, solid->shape.get());
        }
        shape = m_compound.get();
    }

    const bool kinematic = rb.isKinematic();
    const btScalar mass = kinematic ? btScalar(0) : static_cast<btScalar>(rb.mass());
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to calculate. Bullet reads the zero vector as no response to
    // torque.
    if (!kinematic && !solids.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    info.m_linearDamping = DampingFromDrag(rb.drag());
    info.m_angularDamping = DampingFromDrag(rb.angularDrag());
    info.m_linearSleepingThreshold = rb.sleepSpeed();
    info.m_angularSleepingThreshold = rb.sleepAngularSpeed();
    if (!solids.empty()) {
        // A Bullet body has one surface, so the first solid collider decides for all: with
        // frictions 0.6 and 0.2 in that order, the body gets 0.6.
        info.m_friction = solids[0]->collider->friction();
        info.m_restitution = solids[0]->collider->bounciness();
    }
    m_rigid = std::make_unique<btRigidBody>(info);
    m_rigid->setInterpolationWorldTransform(pose);
    // Keeps the world from overwriting the gravity set below, which depends on useGravity.
    m_rigid->setFlags(m_rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
        // Set before the body is added, because Bullet chooses its collision group from these
        // flags. It is also kept awake, as Bullet works out a kinematic body's velocity only while
        // it is not asleep.
        m_rigid->setCollisionFlags(m_rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    m_rigidPart = PhysicsPart{this, nullptr, kinematic ? PartMotion::Kinematic : PartMotion::Dynamic, false,
                              !solids.empty()};
    m_rigid->setUserPointer(&m_rigidPart);
    m_world.addRigidBody(m_rigid.get());
    if (!kinematic) {
        m_rigid->setGravity(rb.useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
        // These are the velocities Teardown saved, so a body that is rebuilt in mid-fall keeps
        // falling at the same speed.
        m_rigid->setLinearVelocity(ToBullet(rb.m_velocity));
        m_rigid->setAngularVelocity(ToBullet(rb.m_angularVelocity));
    }
    m_aimFrom = m_aimTo = pose;
    m_writtenPosition = ownerPosition;
    m_writtenRotation = t.rotation();
    m_writtenPose = pose;
}

// Makes a separate collision object for one collider: static when bodyPose is null, otherwise a
// trigger that follows the body. The user pointer refers to the part inside the heap-allocated
// Single, so it stays valid when m_singles grows.
void PhysicsBody::AddSingle(Shape& shape, const btTransform* bodyPose) {
    std::unique_ptr<Single> single;
    if (m_spareSingles.empty()) {
        single = std::make_unique<Single>();
    } else {
        single = std::move(m_spareSingles.back());
        m_spareSingles.pop_back();
    }
    Collider& collider = *shape.collider;
    ColliderPose(collider, single->position, single->rotation);
    const btTransform world = ToBullet(single->position, single->rotation);
    single->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *single->object;
    object.setCollisionShape(shape.shape.get());
    object.setFriction(collider.friction());
    object.setRestitution(collider.bounciness());
    int flags = collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (bodyPose) {
        // A trigger riding on a body: moved with it after every step, so keep it awake.
        single->offset = bodyPose->inverse() * world;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setActivationState(DISABLE_DEACTIVATION);
        single->part.motion = m_rigidbody->isKinematic() ? PartMotion::Kinematic : PartMotion::Dynamic;
    } else {
        // Static parts sleep: only their own moves update their bounds.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object.setActivationState(ISLAND_SLEEPING);
        // A recycled Single may still hold an old offset, which goes unread because MoveRiders
        // skips static parts.
        single->part.motion = PartMotion::Static;
    }
    object.setCollisionFlags(object.getCollisionFlags() | flags);
    object.setWorldTransform(world);
    object.setInterpolationWorldTransform(world);
    single->part.body = this;
    single->part.collider = &collider;
    single->part.trigger = collider.isTrigger();
    object.setUserPointer(&single->part);
    m_world.addCollisionObject(&object);
    m_singles.push_back(std::move(single));
}

// Removes everything from the Bullet world and saves the velocities for the next build. The order
// matters: objects go before the shapes they point to, and the compound before its children. With
// nothing built it changes nothing, so SyncIn can call it before every build.
void PhysicsBody::Teardown() {
    if (m_rigid && m_rigidbody) {
        m_rigidbody->m_velocity = ToGlm(m_rigid->getLinearVelocity());
        m_rigidbody->m_angularVelocity = ToGlm(m_rigid->getAngularVelocity());
    }
    // An inside-out box, so the first bounds merged in replace both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    bool supported = false;
    auto takeOut = [&](btCollisionObject& object) {
        // The bounds are read before removal, which frees the proxy. Triggers are left out because
        // nothing can rest on them.
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            if (object.hasContactResponse()) {
                low.setMin(proxy->m_aabbMin);
                high.setMax(proxy->m_aabbMax);
                supported = true;
            }
        }
        m_world.removeCollisionObject(&object);
    };
    for (auto& single : m_singles) {
        takeOut(*single->object);
        single->object.reset();
        m_spareSingles.push_back(std::move(single));
    }
    m_singles.clear();
    if (m_rigid) {
        takeOut(*m_rigid);
        m_rigid.reset();
    }
    m_compound.reset();
    m_emptyShape.reset();
    m_shapes.clear();
    m_built = false;
    if (supported) {
        // Resting bodies may sit slightly apart from their support: with its top at 1.0, a body
        // whose bounds start at 1.02 is still found, as the search reaches 1.05.
        const btVector3 slack(0.05f, 0.05f, 0.05f);
        WakeBodies wake;
        m_world.getBroadphase()->aabbTest(low - slack, high + slack, wake);
    }
}

bool PhysicsBody::TransformMovedSinceWrite(const glm::vec3& position, const glm::quat& rotation) const {
    // Reading back through a parent chain is not exact; anything beyond float noise is a move from code.
    const glm::vec3 delta = glm::abs(position - m_writtenPosition);
    const glm::vec3 size = glm::abs(position);
    // Float error grows with distance, so the tolerance does too: about 0.00001 at the origin and
    // 0.01 at a coordinate of 1000.
    const float tolerance = 1e-5f * (1.0f + std::max({size.x, size.y, size.z}));
    if (delta.x > tolerance || delta.y > tolerance || delta.z > tolerance) return true;
    // The absolute value is needed because q and -q are the same orientation. The dot product is
    // the cosine of half the angle, so the limit is about 0.004 radians, or 0.23 degrees.
    return std::fabs(glm::dot(rotation, m_writtenRotation)) < 1.0f - 2e-6f;
}

void PhysicsBody::SyncIn(const glm::vec3& gravity) {
    if (NeedsRebuild()) {
        Teardown();
        Build(gravity);
        // Build has just read the current Transforms, so there is no move left to pass on.
        return;
    }
    if (m_rigid) {
        const Transform& t = m_owner->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        if (m_rigid->isKinematicObject()) {
            // Where the last step left it, towards where the Transform is now; queries see the target.
            m_aimFrom = m_rigid->getInterpolationWorldTransform();
            m_aimTo = ToBullet(position, rotation);
            m_rigid->setWorldTransform(m_aimTo);
            MoveRiders();
        } else if (TransformMovedSinceWrite(position, rotation)) {
            Teleport();
        }
    }
    for (auto& single : m_singles) {
        if (single->part.motion != PartMotion::Static) continue;
        glm::vec3 position;
        glm::quat rotation;
        ColliderPose(*single->part.collider, position, rotation);
        // An exact comparison is enough here, because both sides come from the Transform and never
        // pass through Bullet.
        if (position == single->position && rotation == single->rotation) continue;
        single->position = position;
        single->rotation = rotation;
        single->object->setWorldTransform(ToBullet(position, rotation));
        m_world.updateSingleAabb(single->object.get());
    }
}

// Places a kinematic body part of the way along this frame's move: from x = 0 to 4, a fraction of
// 0.5 puts it at 2. Bullet derives its velocity from the change since the last substep, so bodies
// it touches are pushed rather than jumped through in one go.
void PhysicsBody::BeforeSubstep(float fraction) {
    if (!m_rigid || !m_rigid->isKinematicObject()) return;
    btTransform pose;
    pose.setOrigin(m_aimFrom.getOrigin().lerp(m_aimTo.getOrigin(), fraction));
    pose.setRotation(m_aimFrom.getRotation().slerp(m_aimTo.getRotation(), fraction));
    m_rigid->setWorldTransform(pose);
    MoveRiders();
}

void PhysicsBody::AfterSubstep() {
    // Kinematic bodies moved their riders in BeforeSubstep, and a sleeping body has not moved.
    if (m_rigid && !m_rigid->isStaticOrKinematicObject() && m_rigid->isActive()) MoveRiders();
}

void PhysicsBody::MoveRiders() {
    if (!m_rigid) return;
    const btTransform& pose = m_rigid->getWorldTransform();
    for (auto& single : m_singles) {
        if (single->part.motion == PartMotion::Static) continue;
        single->object->setWorldTransform(pose * single->offset);
    }
}

void PhysicsBody::SyncOut() {
    if (!m_rigid || m_rigid->isStaticOrKinematicObject()) return;
    const btTransform& pose = m_rigid->getWorldTransform();
    // A body at rest keeps exactly the same pose, so its Transform is left untouched.
    if (pose.getOrigin() == m_writtenPose.getOrigin() && pose.getBasis() == m_writtenPose.getBasis()) return;
    m_writtenPose = pose;
    m_writtenPosition = ToGlm(pose.getOrigin());
    m_writtenRotation = glm::normalize(ToGlm(pose.getRotation()));
    Transform& t = m_owner->transform();
    t.SetPosition(m_writtenPosition);
    t.SetRotation(m_writtenRotation);
}

// Finds the collider behind a Bullet hit. Static parts and riding triggers name theirs directly;
// for a rigid body it comes from the shape, using childIndex when that is a compound. An object
// without a part, or an index such as -1 on a compound, gives nullptr.
Collider* PhysicsBody::ColliderHit(const btCollisionObject& object, int childIndex) {
    const auto* part = static_cast<const PhysicsPart*>(object.getUserPointer());
    if (!part) return nullptr;
    if (part->collider) return part->collider;
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

}  // namespace engine
