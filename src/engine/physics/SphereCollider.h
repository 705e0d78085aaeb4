#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around the collider's centre; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
