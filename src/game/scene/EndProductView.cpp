/*
 * Launches a product onto the pile with a fixed orientation and a push along the factory's path,
 * and returns it to the object pool when it is recycled.
 */
#include "game/scene/EndProductView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/ObjectPool.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"

void EndProductView::Init(FactoryView* _factoryView) {
    factoryView = _factoryView;
    m_rig = gameObject().GetComponent<engine::Rigidbody>();
    transform().SetEulerAngles(FinishedProductView::kEuler);
    const float b = FactoryMgr::Instance().boostOpen ? FactoryMgr::boostMul : 1.0f;
    // Without a factory view the direction is zero, so the product gets no push.
    const glm::vec3 d = factoryView ? factoryView->GetDirection(transform().position()) : glm::vec3(0.0f);
    if (m_rig) {
        // The body starts from where the object was placed.
        m_rig->SetPosition(transform().position());
        m_rig->SetVelocity(d * speed * b);
    }
}

void EndProductView::Rotate() {
    if (m_rig) m_rig->SetAngularVelocity({1.0f, 0.0f, 1.0f});
}

void EndProductView::Recycle() {
    ObjectPool::Instance().Recycle(&gameObject(), true);
}
