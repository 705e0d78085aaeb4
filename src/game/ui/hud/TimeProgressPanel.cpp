/*
 * Shows how much time is left on the two timed bonuses. InitCtrl makes a view for each named child
 * it finds and leaves it hidden; bus messages then show or hide that view, while m_Update rewrites
 * the labels at a fixed interval. The views keep no clock of their own: each refresh works the
 * time out from FactoryMgr. InitCtrl must run before messages arrive, because the handlers look
 * their view up in viewList.
 */
#include "game/ui/hud/TimeProgressPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Send.h"
#include "game/foundation/ToolMgr.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/hud/CEOPanel.h"

TimeProgressView::TimeProgressView(engine::GameObject& _go, FlyRewardType _type) : go(&_go), type(_type) {
    imgIcon = Util::GetChildControl<engine::Image>(&_go, kImgIconPath);
    txtTime = Util::GetChildControl<engine::Text>(&_go, kTxtTimePath);
}

void TimeProgressView::Show(bool show) {
    // The label is refreshed before the object is switched on, so it never appears with the text
    // of an earlier run.
    isShow = show;
    Refresh();
    if (go != nullptr) go->SetActive(show);
}

void TimeProgressView::Refresh() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    // The model's times count up towards a maximum, so the rest is the difference: with a maximum
    // of 300 and 180.7 elapsed, 119.3 is left.
    const float left = type == FlyRewardType::Boost ? FactoryMgr::maxBoostTime - factories.boostTime
                                                    : FactoryMgr::maxCollectTime - factories.collectTime;
    // The cast drops the fraction, so 119.3 shows as 119 and the last part-second shows as 0.
    const int seconds = static_cast<int>(left);
    if (txtTime != nullptr)
        txtTime->SetText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds), true));
}

void TimeProgressPanel::InitCtrl(engine::GameObject* panel, CEOPanel* _ceoPanel) {
    root = panel;
    ceoPanel = _ceoPanel;
    if (panel == nullptr) return;
    const std::pair<std::string_view, FlyRewardType> views[] = {
        {kAutoCollectName, FlyRewardType::AutoCollect}, {kBoostName, FlyRewardType::Boost}};
    for (const auto& [name, type] : views) {
        engine::GameObject* child = panel->Find(name);
        // A child missing from the scene gets no view; its messages then find nullptr and do
        // nothing.
        if (child == nullptr) continue;
        child->SetActive(false);
        viewList.push_back(std::make_unique<TimeProgressView>(*child, type));
    }
}

void TimeProgressPanel::InitMsg() {
    Send::RegisterMsg(SendType::AutoCollectOpen,
                      BroadcastCallBack::Of<&TimeProgressPanel::AutoCollectOpen>(this));
    Send::RegisterMsg(SendType::SpeedBoostOpen,
                      BroadcastCallBack::Of<&TimeProgressPanel::SpeedBoostOpen>(this));
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&TimeProgressPanel::CEOUpgrade>(this));
}

void TimeProgressPanel::ClearMsg() {
    // Mirrors InitMsg pair by pair: a message added there needs its counterpart here.
    Send::UnregisterMsg(SendType::AutoCollectOpen,
                        BroadcastCallBack::Of<&TimeProgressPanel::AutoCollectOpen>(this));
    Send::UnregisterMsg(SendType::SpeedBoostOpen,
                        BroadcastCallBack::Of<&TimeProgressPanel::SpeedBoostOpen>(this));
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&TimeProgressPanel::CEOUpgrade>(this));
}

void TimeProgressPanel::RefreshPos() {
    if (root == nullptr || ceoPanel == nullptr) return;
    engine::RectTransform* rt = engine::RectTransform::Of(*root);
    if (rt == nullptr) return;
    const glm::vec3 bottom = ceoPanel->GetBottomPos();
    rt->SetAnchoredPosition({bottom.x, bottom.y});
}

TimeProgressView* TimeProgressPanel::GetTimerView(FlyRewardType type) const {
    for (const auto& view : viewList) {
        if (view->type == type) return view.get();
    }
    return nullptr;
}

void TimeProgressPanel::AutoCollectOpen(const MsgArgs& objs) {
    if (TimeProgressView* view = GetTimerView(FlyRewardType::AutoCollect)) view->Show(objs.Get<bool>(0));
}

void TimeProgressPanel::SpeedBoostOpen(const MsgArgs& objs) {
    if (TimeProgressView* view = GetTimerView(FlyRewardType::Boost)) view->Show(objs.Get<bool>(0));
}

void TimeProgressPanel::CEOUpgrade(const MsgArgs&) {
    RefreshPos();
}

void TimeProgressPanel::m_Update(float deltaTime) {
    curTime += deltaTime;
    if (curTime < refreshTime) return;
    // Restarting from zero drops the overshoot, so ticks come slightly later than the interval.
    // The text does not drift, since it is computed from the model.
    curTime = 0.0f;
    for (const auto& view : viewList)
        view->Refresh();
}
