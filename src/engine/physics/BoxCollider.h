#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths in the object's local units) around the collider's centre.
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
