#include "game/scene/FinishedProductView.h"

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
        m_rig->SetIsKinematic(true);
        m_rig->SetPosition(pos);
        m_rig->SetVelocity(glm::vec3(0.0f));
        m_rig->SetUseGravity(true);
        m_rig->SetIsKinematic(false);
    }
    run = true;
    SetLayerRecursively(gameObject(), engine::Layers::NameToLayer("Product"));
    engine::Tweens::Scale(transform(), 0.7f, 0.2f);
}

void FinishedProductView::Update() {
    if (!run) return;
    if (speed < targetSpeed) speed += addSpeed * engine::Time::deltaTime();
    const glm::vec3 d = factoryView ? factoryView->GetDirection(transform().position()) : glm::vec3(0, -1, 0);
    if (m_rig) m_rig->SetVelocity(d * speed * BoostFactor());
}

void FinishedProductView::Reset() {
    engine::Tweens::Kill(gameObject());
    run = false;
    if (m_rig) m_rig->SetIsKinematic(true);
    if (m_collider) m_collider->SetEnabled(false);
    SetEnabled(false);
}

void FinishedProductView::Recycle() {
    Reset();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}
