/*
 * Fills physics components from named template fields. RegisterPhysicsComponents gives the
 * registry a loader for the Rigidbody and for the two colliders, and a loader passes the
 * component's getters and setters to Load field by field. The box and sphere loaders read their
 * own dimension first and then share LoadCollider for the fields that colliders have in common.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Each field is optional; one that is absent keeps the component's default.
template <class T, class Value>
void Load(const FieldReader& fields, const char* key, T& component, Value (T::*get)() const,
          void (T::*set)(Value)) {
    // The setter runs only when Get succeeds, so an absent key causes no setter call at all, not
    // even one with the old value.
    Value value = (component.*get)();
    if (fields.Get(key, value)) (component.*set)(value);
}

// Overload for accessors that pass by const reference. Their member pointers do not fit the
// by-value signature above, so the compiler picks between the two from the accessors given.
template <class T, class Value>
void Load(const FieldReader& fields, const char* key, T& component, const Value& (T::*get)() const,
          void (T::*set)(const Value&)) {
    Value value = (component.*get)();
    if (fields.Get(key, value)) (component.*set)(value);
}

void LoadCollider(Collider& collider, const FieldReader& fields) {
    Load<Collider, glm::vec3>(fields, "center", collider, &Collider::center, &Collider::SetCenter);
    Load<Collider, bool>(fields, "isTrigger", collider, &Collider::isTrigger, &Collider::SetIsTrigger);
    Load<Collider, float>(fields, "friction", collider, &Collider::friction, &Collider::SetFriction);
    Load<Collider, float>(fields, "bounciness", collider, &Collider::bounciness, &Collider::SetBounciness);
    // Switched last, after the dimension and the other fields have been set, so a collider enabled
    // here already has its loaded values.
    bool enabled = collider.enabled();
    if (fields.Get("enabled", enabled)) collider.SetEnabled(enabled);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Unlike the collider loaders, this one reads no "enabled" field.
    registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& body, const FieldReader& fields) {
        Load<Rigidbody, float>(fields, "mass", body, &Rigidbody::mass, &Rigidbody::SetMass);
        Load<Rigidbody, bool>(fields, "isKinematic", body, &Rigidbody::isKinematic,
                              &Rigidbody::SetIsKinematic);
        Load<Rigidbody, bool>(fields, "useGravity", body, &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
        Load<Rigidbody, float>(fields, "drag", body, &Rigidbody::drag, &Rigidbody::SetDrag);
        Load<Rigidbody, float>(fields, "angularDrag", body, &Rigidbody::angularDrag,
                               &Rigidbody::SetAngularDrag);
        Load<Rigidbody, float>(fields, "sleepSpeed", body, &Rigidbody::sleepSpeed, &Rigidbody::SetSleepSpeed);
        Load<Rigidbody, float>(fields, "sleepAngularSpeed", body, &Rigidbody::sleepAngularSpeed,
                               &Rigidbody::SetSleepAngularSpeed);
    });
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& box, const FieldReader& fields) {
        Load<BoxCollider, glm::vec3>(fields, "size", box, &BoxCollider::size, &BoxCollider::SetSize);
        LoadCollider(box, fields);
    });
    registry.Register<SphereCollider>(
        "SphereCollider", [](SphereCollider& sphere, const FieldReader& fields) {
            Load<SphereCollider, float>(fields, "radius", sphere, &SphereCollider::radius,
                                        &SphereCollider::SetRadius);
            LoadCollider(sphere, fields);
        });
}

}  // namespace engine
