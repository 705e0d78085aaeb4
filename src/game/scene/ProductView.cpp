/*
 * Carries one product along the floor's path and hands it over at the end. The object is fetched
 * from the pool at the first progress report and held in go, so a null go means the slot is empty.
 * Each report then places it anew from the progress alone, and reaching 1 empties the slot for the
 * next product.
 */
#include "game/scene/ProductView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/foundation/ObjectPool.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorView.h"

void SetLayerRecursively(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (size_t i = 0; i < go.childCount(); ++i)
        SetLayerRecursively(*go.GetChild(i), layer);
}

// Copies the floor's data once, so the floor must already be initialised; without floorInfo the
// slot ignores all progress.
ProductView::ProductView(FloorView& _floorView)
    : floorView(&_floorView),
      refFloor(_floorView.floorInfo ? &_floorView.floorInfo->refFloor : nullptr),
      viewType(_floorView.productViewType) {}

void ProductView::SetProgress(float _progress) {
    if (!refFloor) return;
    const float progress = std::min(_progress, 1.0f);
    if (!go) {
        const std::string name =
            std::string(ProductViewName(viewType)) + "_" + std::to_string(refFloor->ProductID);
        go = ObjectPool::Instance().Get("Product", name, &floorView->transform(), false);
        if (!go) return;
        // On the belt the product follows the path: no physics, no steering.
        if (FinishedProductView* finished = go->GetComponent<FinishedProductView>()) finished->Reset();
        SetLayerRecursively(*go, engine::Layers::NameToLayer("Product"));
        const glm::quat pointRotation =
            floorView->productPoint ? floorView->productPoint->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        go->transform().SetRotation(pointRotation);
        defaultEul = go->transform().eulerAngles();
        // Keeps the angle between the product point and the path, so the product follows the
        // path's turns from its own starting pose. A point at 90 degrees over a path at 30 gives
        // an offset of 60.
        offsetEul = engine::Transform::EulerFromQuat(pointRotation) -
                    engine::Transform::EulerFromQuat(floorView->getPathRotation(progress));
        go->transform().SetLocalScale(glm::vec3(1.0f));
    }
    go->transform().SetPosition(floorView->GetPathPos(progress));
    const glm::vec3 pathEul = engine::Transform::EulerFromQuat(floorView->getPathRotation(progress));
    // The last term is the roll: -180 degrees at half way.
    go->transform().SetEulerAngles(pathEul + offsetEul + glm::vec3(0.0f, 0.0f, -360.0f * progress));
    if (_progress >= 1.0f) {
        // The position has to be read before HideAll, which clears go.
        floorView->RecycleProduct(viewType, refFloor->ProductID, go->transform().position());
        HideAll();
    }
}

void ProductView::HideAll() {
    if (!go) return;
    ObjectPool::Instance().Recycle(go, true);
    go = nullptr;
}
