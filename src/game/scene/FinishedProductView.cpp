#include "game/scene/FinishedProductView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/ObjectPool.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryView.h"

void SetLayerRecursively(engine::GameObject& go, int layer);

namespace {
// The global speed multiplier while the speed boost runs, else 1.
float BoostFactor() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    return factories.boostOpen ? FactoryMgr::boostMul : 1.0f;
}
}  // namespace

void FinishedProductView::Awake() {
    m_rig = gameObject().GetComponent<engine::Rigidbody>();
    m_collider = gameObject().GetComponent<engine::Collider>();
}

void FinishedProductView::Init(FactoryView* _factoryView, const glm::vec3& pos, float /*distance*/,
                               ProductType _type, int _productId) {
    factoryView = _factoryView;
    transform().SetPosition(pos);
    transform().SetEulerAngles(kEuler);
    speed = baseSpeed;
    targetSpeed =
        baseSpeed +
        (factoryView && factoryView->factoryInfo ? factoryView->factoryInfo->GetSpeedUpValue() : 0.0f);
    type = _type;
    id = _productId;
    engine::Tweens::Kill(gameObject());
    if (m_collider) m_collider->SetEnabled(true);
    if (m_rig) {
        m_rig->SetEnabled(true);
        m_rig->SetIsKinematic(true);
        m_rig->SetPosition(pos);
        m_rig->SetVelocity(glm::vec3(0.0f));
        m_rig->SetUseGravity(true);
        m_rig->SetIsKinematic(false);
    }
    run = true;
    SetLayerRecursively(gameObject(), engine::Layers::NameToLayer("Product"));
    // Shrinks to its rolling size over 0.2 s, stepped here rather than by a tween (no allocation).
    m_startScale = transform().localScale().x;
    m_scaleTime = 0.0f;
    m_life = 0.0f;
    m_pathSegment = engine::Polyline::kNoSegment;
}

void FinishedProductView::Update() {
    if (!run) return;
    // A product knocked off its way (or stuck) never reaches the recycle zone: after the longest trip
    // there is it goes back to the pool, so none rolls about for ever.
    m_life += engine::Time::deltaTime();
    if (m_life > kMaxLife) {
        if (factoryView) factoryView->RecycleFinishedProduct(this);
        Recycle();
        return;
    }
    if (m_scaleTime < kScaleDuration) {
        m_scaleTime = std::min(kScaleDuration, m_scaleTime + engine::Time::deltaTime());
        const float t = m_scaleTime / kScaleDuration;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quadratic, as tweens ease
        transform().SetLocalScale(glm::vec3(m_startScale + (kRollingScale - m_startScale) * eased));
    }
    if (speed < targetSpeed) speed += addSpeed * engine::Time::deltaTime();
    const glm::vec3 d =
        factoryView ? factoryView->GetDirection(transform().position(), m_pathSegment) : glm::vec3(0, -1, 0);
    if (m_rig) m_rig->SetVelocity(d * speed * BoostFactor());
}

void FinishedProductView::Reset() {
    engine::Tweens::Kill(gameObject());
    run = false;
    // Off the chute (and on a belt) a product needs no body: it leaves the physics world until Init.
    if (m_rig) {
        m_rig->SetIsKinematic(true);
        m_rig->SetEnabled(false);
    }
    if (m_collider) m_collider->SetEnabled(false);
    SetEnabled(false);
}

void FinishedProductView::Recycle() {
    Reset();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}
