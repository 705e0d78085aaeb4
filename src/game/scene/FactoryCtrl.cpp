/*
 * Turns model messages into changes of the 3D factory views. Init shows the current factory and
 * then registers the handlers; they reach views through CurView or GetView, which builds a view on
 * first need and caches it in viewDic. NextFactor slides between neighbours and ShowPortal swaps
 * the factory picture for a portal, with inChange and inPortal recording which of these is under
 * way. NextFactor and WorldChange both end the portal state, and a slide ends in MoveComplete.
 */
#include "game/scene/FactoryCtrl.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneTemplates.h"

void FactoryCtrl::Init() {
    InitFactory();
    InitMsg();
}

void FactoryCtrl::InitFactory() {
    FactoryInfo* info = FactoryMgr::Instance().CurFactory();
    if (!info) return;
    if (FactoryView* view = GetView(info->factoryID, info)) view->Show(0, false, nullptr);
}

// Four messages share GoldChange, since it only redraws the current view's UI. Each line here
// needs its twin in ClearMsg, or a callback bound to this object would outlive it.
void FactoryCtrl::InitMsg() {
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::RegisterMsg(SendType::NumberNotationChange, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::RegisterMsg(SendType::FloorUpgrade, BroadcastCallBack::Of<&FactoryCtrl::FloorUpgrade>(this));
    Send::RegisterMsg(SendType::ProductProgress, BroadcastCallBack::Of<&FactoryCtrl::ProductProgress>(this));
    Send::RegisterMsg(SendType::FloorAccChange, BroadcastCallBack::Of<&FactoryCtrl::FloorAccChange>(this));
    Send::RegisterMsg(SendType::FloorEarn, BroadcastCallBack::Of<&FactoryCtrl::FloorEarn>(this));
    Send::RegisterMsg(SendType::FactoryCoinCollect,
                      BroadcastCallBack::Of<&FactoryCtrl::FactoryCoinCollect>(this));
    Send::RegisterMsg(SendType::SpeedBoostOpen, BroadcastCallBack::Of<&FactoryCtrl::SpeedBoostOpen>(this));
    Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Of<&FactoryCtrl::WorldChange>(this));
    Send::RegisterMsg(SendType::PlayFloorAnim, BroadcastCallBack::Of<&FactoryCtrl::PlayFloorAnim>(this));
}

void FactoryCtrl::ClearMsg() {
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::UnregisterMsg(SendType::NumberNotationChange,
                        BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&FactoryCtrl::GoldChange>(this));
    Send::UnregisterMsg(SendType::FloorUpgrade, BroadcastCallBack::Of<&FactoryCtrl::FloorUpgrade>(this));
    Send::UnregisterMsg(SendType::ProductProgress,
                        BroadcastCallBack::Of<&FactoryCtrl::ProductProgress>(this));
    Send::UnregisterMsg(SendType::FloorAccChange, BroadcastCallBack::Of<&FactoryCtrl::FloorAccChange>(this));
    Send::UnregisterMsg(SendType::FloorEarn, BroadcastCallBack::Of<&FactoryCtrl::FloorEarn>(this));
    Send::UnregisterMsg(SendType::FactoryCoinCollect,
                        BroadcastCallBack::Of<&FactoryCtrl::FactoryCoinCollect>(this));
    Send::UnregisterMsg(SendType::SpeedBoostOpen, BroadcastCallBack::Of<&FactoryCtrl::SpeedBoostOpen>(this));
    Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Of<&FactoryCtrl::WorldChange>(this));
    Send::UnregisterMsg(SendType::PlayFloorAnim, BroadcastCallBack::Of<&FactoryCtrl::PlayFloorAnim>(this));
}

// A cached view is returned even when the record is missing. Without one, a missing record or
// template gives nullptr, and as that is not cached, the next call tries again.
FactoryView* FactoryCtrl::GetView(int _factoryID, FactoryInfo* _info) {
    if (!_info) _info = FactoryMgr::Instance().GetInfo(_factoryID);
    if (auto found = viewDic.find(_factoryID); found != viewDic.end()) return found->second;
    if (!_info) return nullptr;
    const std::string templateName = FactoryTemplateName(_factoryID);
    engine::GameObject* go = ObjectPool::Instance().Get("Factory", templateName, &transform(), false);
    if (!go) return nullptr;
    FactoryView& view = Util::AddMissingComponent<FactoryView>(*go);
    view.Init(_info);
    viewDic[_factoryID] = &view;
    return &view;
}

FactoryView* FactoryCtrl::CurView() {
    return GetView(FactoryMgr::Instance().CurFactoryID());
}

void FactoryCtrl::NextFactor(bool right) {
    if (inChange) return;
    FactoryMgr& factories = FactoryMgr::Instance();
    const int cur = factories.CurFactoryID();
    const int next = factories.GetNextID(cur, right);
    // From the portal either direction leads back to the current factory, whose id has not
    // changed, so this comes before the test of next, which may be 0.
    if (inPortal) {
        inPortal = false;
        SetPortal("");
        SetFactoryCamera(true);
        Send::SendMsg(SendType::FactoryChange);
        SceneHooks::CloseWindow("NewWorldWindow");
        return;
    }
    // Leaves before inChange is set, as no slide would follow to clear it.
    if (next == 0) return;
    // Blocks further calls until MoveComplete. If GetNextID turns 3 into 4, view 3 gets Hide(4,
    // true) and view 4 gets Show(3, true) with the callback.
    inChange = true;
    factories.SetCurFactoryID(next);
    if (FactoryView* from = GetView(cur)) from->Hide(next, true);
    if (FactoryView* to = GetView(next)) {
        to->Show(cur, true, [this] { MoveComplete(); });
    } else {
        // Without a view no callback would come, and inChange would stay true and block later
        // slides.
        MoveComplete();
    }
}

void FactoryCtrl::ShowPortal() {
    inPortal = true;
    const RefWorld* world = FactoryMgr::Instance().refWorld;
    // Portal templates are named by world: Index 2 asks for Portal_2, and no world record gives
    // Portal_0.
    SetPortal(fmt::format("Portal_{}", world ? world->Index : 0));
    SetFactoryCamera(false);
    Send::SendMsg(SendType::FactoryChange);
    SceneHooks::OpenWindow("NewWorldWindow");
}

// Creates the named portal on first use, then leaves active only the entry with that name. An
// empty name adds no entry and so hides all of them.
void FactoryCtrl::SetPortal(std::string_view nameKey) {
    if (!nameKey.empty() && portalDic.find(nameKey) == portalDic.end()) {
        // Kept even when missing, so a world without a portal template is asked for once.
        portalDic[std::string(nameKey)] = ObjectPool::Instance().Get("Portal", nameKey, nullptr, false);
    }
    for (auto& [name, portal] : portalDic) {
        if (portal) portal->SetActive(name == nameKey);
    }
}

engine::GameObject* FactoryCtrl::ActivePortal() const {
    for (const auto& [name, portal] : portalDic) {
        if (portal && portal->activeSelf()) return portal;
    }
    return nullptr;
}

void FactoryCtrl::MoveComplete() {
    // Cleared first, so a CheckUnlock listener finds the slide finished.
    inChange = false;
    Send::SendMsg(SendType::CheckUnlock);
}

void FactoryCtrl::SetFactoryCamera(bool on) {
    if (engine::Camera* camera = CameraCtrl::Instance().m_camera) camera->SetEnabled(on);
}

void FactoryCtrl::GoldChange(const MsgArgs&) {
    if (FactoryView* view = CurView()) view->RefreshUI();
}

// The message names its factory, which need not be the current one, so GetView may build a view
// here just to refresh it.
void FactoryCtrl::FloorUpgrade(const MsgArgs& objs) {
    const int factoryID = objs.Get<int32_t>(0);
    FactoryView* view = GetView(factoryID);
    if (!view) return;
    view->RefreshFloor(false);
    // A view made here for a factory that is not shown stays hidden, as every other one does.
    if (factoryID != FactoryMgr::Instance().CurFactoryID() && view->gameObject().activeSelf())
        view->Hide(0, false);
}

// Argument 0 picks the floor within the current view, and 1 and 2 are passed on. A missing view or
// floor drops the message, as in the next two handlers.
void FactoryCtrl::ProductProgress(const MsgArgs& objs) {
    FactoryView* view = CurView();
    FloorView* floor = view ? view->FindFloorView(objs.Get<int32_t>(0)) : nullptr;
    if (floor) floor->ProductProgress(objs.Get<int32_t>(1), objs.Get<float>(2));
}

void FactoryCtrl::FloorAccChange(const MsgArgs& objs) {
    FactoryView* view = CurView();
    FloorView* floor = view ? view->FindFloorView(objs.Get<int32_t>(0)) : nullptr;
    if (floor) floor->Refresh(true);
}

void FactoryCtrl::FloorEarn(const MsgArgs& objs) {
    FactoryView* view = CurView();
    FloorView* floor = view ? view->FindFloorView(objs.Get<int32_t>(0)) : nullptr;
    if (floor) floor->ShowEarn(objs.Get<double>(1));
}

void FactoryCtrl::FactoryCoinCollect(const MsgArgs&) {
    if (FactoryView* view = CurView()) view->CoinCollect();
}

// Refreshes the hidden views as well as the current one. GetView stores no null in viewDic, so the
// entries are used unchecked.
void FactoryCtrl::SpeedBoostOpen(const MsgArgs&) {
    for (auto& [id, view] : viewDic)
        view->RefreshFloor(true);
}

void FactoryCtrl::WorldChange(const MsgArgs&) {
    // Entering the next world ends the portal view: the arrows and the camera follow the new factory.
    const bool fromPortal = inPortal;
    inPortal = false;
    SetPortal("");
    SetFactoryCamera(true);
    for (auto& [id, view] : viewDic)
        view->Hide(0, false);
    // Has to follow the loop, which would otherwise hide the current view again.
    if (FactoryView* view = CurView()) view->Show(0, false, nullptr);
    // Sent last, when the new view is up and the camera is back on. Without a portal to leave,
    // this handler sends no FactoryChange.
    if (fromPortal) Send::SendMsg(SendType::FactoryChange);
}

void FactoryCtrl::PlayFloorAnim(const MsgArgs& objs) {
    // Floors are looked up in the current view, so a message for another factory must stop here or
    // it could animate the wrong floor.
    if (objs.Get<int32_t>(0) != FactoryMgr::Instance().CurFactoryID()) return;
    FactoryView* view = CurView();
    FloorView* floor = view ? view->FindFloorView(objs.Get<int32_t>(1)) : nullptr;
    if (floor) floor->Produce();
}
