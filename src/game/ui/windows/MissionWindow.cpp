/*
 * Draws a card for each mission in MissionMgr's curMissionList and holds the list still while a
 * completed card slides. The flag inAnim is the lock: MissionComplete sets it, CheckAnim clears
 * it, and in between RefreshList and OnCloseClick return at once. Each card receives a pointer to
 * this window, through which the end of its slide can reach CheckAnim.
 */
#include "game/ui/windows/MissionWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/MissionInfo.h"
#include "game/model/MissionMgr.h"
#include "game/ui/views/CardList.h"

void MissionWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    viewPrefab = Util::GetChildControl<engine::GameObject>(this, kViewPrefabPath);
    if (viewPrefab != nullptr) viewPrefab->SetActive(false);
}

void MissionWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::MissionValueChange,
                      BroadcastCallBack::Of<&MissionWindow::MissionValueChange>(this));
    Send::RegisterMsg(SendType::MissionComplete,
                      BroadcastCallBack::Of<&MissionWindow::MissionComplete>(this));
}

void MissionWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    Send::UnregisterMsg(SendType::MissionValueChange,
                        BroadcastCallBack::Of<&MissionWindow::MissionValueChange>(this));
    Send::UnregisterMsg(SendType::MissionComplete,
                        BroadcastCallBack::Of<&MissionWindow::MissionComplete>(this));
}

void MissionWindow::RefreshList() {
    // Changes that arrive during a slide are not queued; the refresh in CheckAnim reads the
    // current list and so catches up with them.
    if (inAnim) return;
    CardList::Fill(
        viewList, viewPrefab, MissionMgr::Instance().curMissionList,
        [this](engine::GameObject& go) { return std::make_unique<MissionView>(go, this); },
        [](MissionView& view, const std::unique_ptr<MissionInfo>& slot) { view.SetData(*slot); },
        [](MissionView& view) { view.ClearData(); });
}

void MissionWindow::CheckAnim() {
    // Must be cleared first, or RefreshList would return without drawing.
    inAnim = false;
    RefreshList();
}

void MissionWindow::OnCloseClick() {
    if (inAnim) return;
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<MissionWindow>();
}

void MissionWindow::MissionValueChange(const MsgArgs&) {
    RefreshList();
}

void MissionWindow::MissionComplete(const MsgArgs& objs) {
    // Set before any card is asked, so that a refresh cannot refill a card that is about to slide.
    inAnim = true;
    const int slot = objs.Get<int32_t>(0);
    bool sliding = false;
    // CheckComplete stands left of the ||, so every card is asked; with the operands swapped, the
    // cards after the first match would be skipped.
    for (const auto& view : viewList)
        sliding = view->CheckComplete(slot) || sliding;
    // No card shows that slot: nothing slides, so nothing would end the wait.
    if (!sliding) CheckAnim();
}
