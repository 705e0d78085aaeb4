#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size == m_size) return;
    m_size = size;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Flat boxes (a floor of height 0) keep a sliver of thickness so contacts stay well defined.
    const glm::vec3 half = glm::max(glm::abs(m_size * scale) * 0.5f, glm::vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet's box margin lies inside the box; thin boxes need a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(static_cast<float>(box->getMargin()), smallest * 0.5f));
    return box;
}

}  // namespace engine
