#pragma once

namespace engine {

class Collider;
class PhysicsBody;

// How a Bullet object of a body moves.
enum class PartMotion { Dynamic = 0, Kinematic = 1, Static = 2 };

// What one Bullet collision object stands for; the object's user pointer points here.
struct PhysicsPart {
    PhysicsBody* body = nullptr;
    Collider* collider =
        nullptr;  // a collider of its own; nullptr for a Rigidbody's (possibly compound) shape
    PartMotion motion = PartMotion::Static;
    bool trigger = false;
    bool collides = true;  // false for a Rigidbody without solid colliders: it only falls

    // Whether two parts may touch at all. Pairs that cannot change anything are never tested: parts of one
    // body, two static parts, and a kinematic part against a non-dynamic one unless a trigger is involved.
    static bool Interacts(const PhysicsPart& a, const PhysicsPart& b) {
        if (a.body == b.body || !a.collides || !b.collides) return false;
        if (a.motion == PartMotion::Dynamic || b.motion == PartMotion::Dynamic) return true;
        if (a.motion == PartMotion::Static && b.motion == PartMotion::Static) return false;
        return a.trigger || b.trigger;
    }
};

}  // namespace engine
