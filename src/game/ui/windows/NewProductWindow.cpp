/*
 * Shows a product's model in front of the interface through a camera of its own. ShowWindow looks
 * for the model in chickenList or lets MakeModel fetch it from the pool, finds its animator and
 * opens the window. InitCtrl creates the camera switched off, OnPreOpen lines it up and switches
 * it on, LateUpdate keeps it in line with the screen, and OnPreClose switches it off. Models are
 * only deactivated between showings, so chickenList grows by one for each new product.
 */
#include "game/ui/windows/NewProductWindow.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"

namespace {

// A layer belongs to a single object, and the stage camera draws only "UI"; a child left on
// another layer would be missing from the picture.
void SetLayerRecursively(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (size_t i = 0; i < go.childCount(); ++i)
        SetLayerRecursively(*go.GetChild(i), layer);
}

}  // namespace

std::string NewProductWindow::ModelName(ProductType type, int productID) {
    return std::string(EnumName(type)) + "_" + std::to_string(productID);
}

void NewProductWindow::ShowWindow(ProductType type, int productID, int32_t _floorID) {
    floorID = _floorID;
    const std::string modelName = ModelName(type, productID);
    // For product 3 of type Cow this is "StageProduct/Cow_3(Clone)". It has to equal the name the
    // pool gives its objects, or the cached model is not found and another is made.
    const std::string pooledName = std::string(kModelPath) + "/" + modelName + "(Clone)";
    m_shown = nullptr;
    // Runs through the whole list without stopping at the match, because every other model must be
    // hidden.
    for (engine::GameObject* model : chickenList) {
        const bool match = model->name() == pooledName;
        model->SetActive(match);
        if (match) m_shown = model;
    }
    if (m_shown == nullptr) m_shown = MakeModel(type, modelName);
    animChicken = nullptr;
    // The animator is looked for only on the first child of the first child; if either is missing,
    // animChicken stays null and OnOpen starts no idling.
    engine::GameObject* first = m_shown != nullptr ? m_shown->GetChild(0) : nullptr;
    engine::GameObject* grandchild = first != nullptr ? first->GetChild(0) : nullptr;
    if (grandchild != nullptr) animChicken = grandchild->GetComponent<engine::Animator>();
    WindowMgr::Instance().OpenWindow<NewProductWindow>();
}

engine::GameObject* NewProductWindow::MakeModel(ProductType type, const std::string& modelName) {
    if (animalModelParent == nullptr) return nullptr;
    engine::GameObject* model = ObjectPool::Instance().Get(kModelPath, modelName, animalModelParent, false);
    if (model == nullptr) return nullptr;
    if (type == ProductType::Emoji) {
        // A kinematic body is not moved by gravity or collisions, so the model stays where it is
        // placed.
        if (auto* body = model->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
    engine::Transform& tr = model->transform();
    // The anchor is the stage's child named after the product type. Its local place and rotation
    // are copied while the model still hangs directly under the stage, so both are in the same
    // space.
    engine::Transform* anchor =
        Util::GetChildControl<engine::Transform>(&animalModelParent->gameObject(), EnumName(type));
    tr.SetLocalPosition(anchor != nullptr ? anchor->localPosition() : glm::vec3(0.0f));
    tr.SetLocalRotation(anchor != nullptr ? anchor->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tr.SetLocalScale(glm::vec3(1.0f));
    // A missing anchor leaves the model at the stage's origin, out from under the stage.
    tr.SetParent(anchor, true);
    SetLayerRecursively(*model, engine::Layers::NameToLayer("UI"));
    // Reached only by a model that was really made; after a failure the next showing tries again.
    chickenList.push_back(model);
    return model;
}

void NewProductWindow::InitCtrl() {
    animalModelParent = Util::GetChildControl<engine::Transform>(this, kAnimalModelParentPath);
    btnOK = Util::GetChildControl<engine::Button>(this, kBtnOKPath);
    engine::GameObject& holder = gameObject().scene().CreateObject("NewProductStageCamera");
    // Switched off before the camera is added, so that nothing is drawn until OnPreOpen.
    holder.SetActive(false);
    m_stageCamera = &holder.AddComponent<engine::Camera>();
    m_stageCamera->SetMain(false);
    m_stageCamera->SetOverInterface(true);
    m_stageCamera->SetFieldOfView(kStageFieldOfView);
    m_stageCamera->SetCullingMask(engine::Layers::Mask("UI"));
}

void NewProductWindow::OnPreOpen() {
    // Lines the camera up before it is switched on, since the screen may have changed size while
    // the window was closed.
    LateUpdate();
    if (m_stageCamera != nullptr) m_stageCamera->gameObject().SetActive(true);
}

void NewProductWindow::OnPreClose() {
    // At once: the stage camera draws over every canvas, and the interstitial that may follow must not be
    // covered by the model during the closing animation.
    if (m_stageCamera != nullptr) m_stageCamera->gameObject().SetActive(false);
}

void NewProductWindow::LateUpdate() {
    if (m_stageCamera == nullptr) return;
    // Screen canvases lay out in screen pixels with the origin bottom-left; a camera this far back on the
    // screen's centre line sees exactly the screen at the canvases' plane.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Half the height divided by the tangent of half the angle: a screen 1080 high at 20 degrees
    // gives 540 / 0.1763, about 3062, and from there the view is exactly 1080 high at z = 0.
    const float distance = height * 0.5f / std::tan(glm::radians(kStageFieldOfView) * 0.5f);
    m_stageCamera->transform().SetPosition({width * 0.5f, height * 0.5f, -distance});
    m_stageCamera->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Keeps the plane at z = 0 in the middle of the visible depth; for a distance of 3062 that is
    // 1531 to 4593, so a model may reach 1531 to either side.
    m_stageCamera->SetClipPlanes(distance * 0.5f, distance * 1.5f);
}

void NewProductWindow::OnOpen() {
    if (animChicken != nullptr) animChicken->SetBool("IsIdle", true);
}

void NewProductWindow::InitMsg() {
    if (btnOK != nullptr) btnOK->onClick.Add(this, [this] { OnOKClick(); });
}

void NewProductWindow::ClearMsg() {
    if (btnOK != nullptr) btnOK->onClick.RemoveOwner(this);
}

void NewProductWindow::OnOKClick() {
    // The first floor's product brings no interstitial; from floor 2 on it is requested before the
    // window closes.
    if (floorID > 1) AdManager::Instance().ShowShowInterstitialAD();
    CloseWindow();
}
