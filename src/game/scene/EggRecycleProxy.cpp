/*
 * Takes finished products that are running out of collision as they enter the zone, then passes
 * them to recycleAction; other objects are ignored.
 */
#include "game/scene/EggRecycleProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/scene/FinishedProductView.h"

void EggRecycleProxy::OnTriggerEnter(engine::GameObject& other) {
    FinishedProductView* finished = other.GetComponent<FinishedProductView>();
    if (!finished || !finished->run) return;
    if (engine::Collider* collider = other.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (recycleAction) recycleAction(other);
}
