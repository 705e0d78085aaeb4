/*
 * Sizes a Bullet sphere from the radius and the object's scale, and reports when the radius
 * changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    Changed();
}

// Absolute values let mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero
// scale still gives 0.001.
std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(std::fabs(m_radius) * largest, 1e-3f));
}

}  // namespace engine
