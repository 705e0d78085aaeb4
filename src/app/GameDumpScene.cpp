/*
 * Describes the 3D scene as JSON, starting from FactoryCtrl: it picks the active factory view,
 * then walks that view's floors and overlay. A second entry point appends the scene's clickable
 * objects to the caller's button list. Both only read state, and both have nothing to report until
 * FactoryCtrl exists. Parts that may be absent, such as a floor's overlay or worker, are left out
 * of the result, while missing numbers become 0.
 */
#include "app/GameDumpScene.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FloorInfo.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/CreaterView.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/ProductView.h"
#include "game/scene/RayButtonProxy.h"

namespace app {
namespace {

std::string TextOf(const engine::Text* text) {
    return text ? text->text() : std::string();
}

// A null object counts as not shown, so callers can pass optional parts directly.
bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// The id, level and tap count come from the floor's model and fall back to 0 without one. The
// position comes from the view itself, so it is still valid then.
nlohmann::json FloorJson(const FloorView& floor) {
    nlohmann::json out;
    out["id"] = floor.floorInfo ? floor.floorInfo->FloorID() : 0;
    out["position"] = floor.floorID;
    out["level"] = floor.floorInfo ? floor.floorInfo->Lv() : 0;
    out["accSteps"] = floor.floorInfo ? floor.floorInfo->accStep : 0;  // running taps
    if (const FloorUI* ui = floor.floorUI) {
        int stars = 0;
        // Counts stars by their own active flag, so the number does not drop when the whole
        // overlay is hidden.
        for (const engine::GameObject* star : ui->starList)
            stars += star->activeSelf() ? 1 : 0;
        out["overlay"] = {{"level", TextOf(ui->txtLv)},
                          {"income", TextOf(ui->txtIncome)},
                          {"cost", TextOf(ui->txtCost)},
                          {"color", ui->ButtonColor()},
                          {"stars", stars},
                          {"fill", ui->fillTarget()}};
    }
    if (const CreaterView* worker = floor.createrView) {
        out["worker"] = {{"visible", Shown(&worker->gameObject())},
                         {"state", worker->AnimState()},
                         {"speed", worker->AnimSpeed()},
                         {"emblem", Shown(worker->goEmoji)}};
    }
    // Counts only the entries whose `go` is set, so the figure can be lower than the size of
    // productDic.
    int onBelt = 0;
    for (const auto& [index, product] : floor.productDic)
        onBelt += product->go ? 1 : 0;
    out["products"] = onBelt;
    // A pooled label with canUse false is counted as in use: a pool of five with three usable
    // gives 2.
    int labels = 0;
    for (const FxEarnProxy* label : floor.fxEarnPool)
        labels += label->canUse ? 0 : 1;
    out["earnLabels"] = labels;
    // True only while the floor has an animator and that animator is enabled.
    out["building"] = floor.animFloor && floor.animFloor->enabled();
    return out;
}

// The price and time keys follow the panel that is visible: "cost" with Lock, "buildingCost" with
// BuildingPermit, "time" and "skipCost" with BuildingPermitPending. A script can therefore tell
// the offers apart by which keys exist.
nlohmann::json FactoryUIJson(const FactoryUI& ui) {
    nlohmann::json out = {{"state", ui.State()}, {"floor", ui.lockFloor ? ui.lockFloor->FloorID() : 0}};
    if (Shown(ui.Lock)) out["cost"] = TextOf(ui.txtCost);
    if (Shown(ui.BuildingPermit)) out["buildingCost"] = TextOf(ui.txtBuildingCost);
    if (Shown(ui.BuildingPermitPending)) {
        out["time"] = TextOf(ui.txtTime);
        out["skipCost"] = TextOf(ui.txtSkipCost);
    }
    return out;
}

}  // namespace

nlohmann::json SceneDumpJson() {
    if (!FactoryCtrl::HasInstance()) return nullptr;
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    nlohmann::json scene;
    const FactoryView* shown = nullptr;
    // If several views are active the first in viewDic's order is taken, and later ones are
    // ignored.
    for (const auto& [id, view] : ctrl.viewDic) {
        if (view->gameObject().activeSelf() && !shown) shown = view;
    }
    // 0 stands for no active view or a view that has no factory model yet.
    scene["factory"] = shown && shown->factoryInfo ? shown->factoryInfo->factoryID : 0;
    scene["views"] = ctrl.viewDic.size();
    scene["inPortal"] = FactoryCtrl::inPortal;
    scene["inChange"] = ctrl.inChange;
    const engine::GameObject* portal = ctrl.ActivePortal();
    // The name is wrapped in a JSON value so that both branches of the conditional have the same
    // type.
    scene["portal"] = portal ? nlohmann::json(portal->name()) : nlohmann::json(nullptr);
    if (CameraCtrl::HasInstance()) {
        const CameraCtrl& camera = CameraCtrl::Instance();
        scene["camera"] = {{"y", camera.transform().position().y},
                           {"targetY", camera.targetPos.y},
                           {"defaultY", camera.defaultPos.y},
                           {"restY", camera.RestY()},
                           {"highest", camera.highest},
                           {"enabled", camera.m_camera && camera.m_camera->enabled()}};
    }
    // Made outside the branch below so that "floors" is an empty array when no view is active. The
    // overlay, finished and pile keys are absent in that case.
    nlohmann::json floors = nlohmann::json::array();
    if (shown) {
        for (const auto& [id, floor] : shown->floorViews)
            floors.push_back(FloorJson(*floor));
        if (shown->factoryUI) scene["factoryUI"] = FactoryUIJson(*shown->factoryUI);
        scene["finished"] = shown->finishList.size();
        scene["pile"] = shown->endProductViewsList.size();
        scene["pileCount"] = shown->productCount;
    }
    scene["floors"] = std::move(floors);
    return scene;
}

// `buttons` must be an array or null, since push_back throws on other JSON types. Existing entries
// are kept and the new ones go after them.
void AddSceneButtons(nlohmann::json& buttons) {
    if (!FactoryCtrl::HasInstance()) return;
    engine::GameObject& root = FactoryCtrl::Instance().gameObject();
    std::vector<engine::Button*> found;
    root.GetComponentsInChildren(found);
    for (engine::Button* button : found) {
        // Buttons that are disabled or sit under an inactive object are skipped; one that is
        // merely not interactable is still listed, with the flag false.
        if (!button->isActiveAndEnabled()) continue;
        buttons.push_back({{"window", "scene"},
                           {"path", button->gameObject().Path()},
                           {"interactable", button->interactable()}});
    }
    // Tap areas are a separate component, so they need a second search. They count as interactable
    // when a click action is set, and "world" marks them apart from the buttons above.
    std::vector<RayButtonProxy*> taps;
    root.GetComponentsInChildren(taps);
    for (RayButtonProxy* tap : taps) {
        if (!tap->isActiveAndEnabled()) continue;
        buttons.push_back({{"window", "scene"},
                           {"path", tap->gameObject().Path()},
                           {"interactable", static_cast<bool>(tap->clickAction)},
                           {"world", true}});
    }
}

}  // namespace app
