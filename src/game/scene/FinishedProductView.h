#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/motion/Polyline.h"
#include "game/refdata/RefEnums.h"

class FactoryView;
namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// A product that has left its floor's belt: it falls onto the factory's path and slides down it under
// physics, its velocity steered along the path at a speed that ramps up to the factory's.
class FinishedProductView : public engine::Component {
public:
    FactoryView* factoryView = nullptr;
    engine::Rigidbody* m_rig = nullptr;
    engine::Collider* m_collider = nullptr;
    bool run = false;
    float baseSpeed = 5.0f;
    float speed = 5.0f;
    float targetSpeed = 5.0f;
    float addSpeed = 5.0f;
    ProductType type = ProductType::Emoji;
    int id = 0;

    static constexpr glm::vec3 kEuler{-1.643f, 87.047f, 1.184f};
    static constexpr float kRollingScale = 0.7f;
    static constexpr float kScaleDuration = 0.2f;
    static constexpr float kMaxLife = 20.0f;  // seconds; the trip from the tenth floor takes under ten

    void Awake() override;
    void Init(FactoryView* _factoryView, const glm::vec3& pos, float distance, ProductType _type,
              int _productId);
    void Update() override;
    void Reset();
    void Recycle();

private:
    float m_startScale = 1.0f;
    float m_scaleTime = kScaleDuration;
    float m_life = 0.0f;
    size_t m_pathSegment = engine::Polyline::kNoSegment;  // where on the path it rolls
};
