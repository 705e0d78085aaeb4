/*
 * Gives its object a trigger box on the tap layer, which detects hits without blocking bodies, and
 * forwards clicks to clickAction if one is set.
 */
#include "game/scene/RayButtonProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/Util.h"

void RayButtonProxy::Awake() {
    engine::BoxCollider& box = Util::AddMissingComponent<engine::BoxCollider>(gameObject());
    box.SetSize({0.1f, 1.0f, 0.45f});
    box.SetIsTrigger(true);
    gameObject().SetLayer(engine::Layers::NameToLayer(kLayer));
}

void RayButtonProxy::OnClick() {
    if (clickAction) clickAction();
}
