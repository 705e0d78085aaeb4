/*
 * Shows the sign-in days as a list of cards, one view for each entry SignMgr holds. RefreshList
 * rebuilds the cards' content from that list, and a SignDayChange message triggers it again while
 * the window is registered for it.
 */
#include "game/ui/windows/SignWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/ui/views/CardList.h"

void SignWindow::InitCtrl() {
    transListParent = Util::GetChildControl<engine::GameObject>(this, kListParentPath);
    dayPrefab = Util::GetChildControl<engine::GameObject>(this, kDayPrefabPath);
    // The prefab is an object inside the window's own template, so it is hidden to keep it from
    // showing as an extra card.
    if (dayPrefab != nullptr) dayPrefab->SetActive(false);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
}

void SignWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::SignDayChange, BroadcastCallBack::Of<&SignWindow::OnSignDayChange>(this));
}

void SignWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    Send::UnregisterMsg(SendType::SignDayChange, BroadcastCallBack::Of<&SignWindow::OnSignDayChange>(this));
}

void SignWindow::RefreshList() {
    // CardList gets three steps: make a view for a card object, load a day into it, and clear it.
    // The day is dereferenced without a test, so signInfoList must hold no null entries.
    CardList::Fill(
        signProxyList, dayPrefab, SignMgr::Instance().signInfoList,
        [](engine::GameObject& go) { return std::make_unique<SignItemView>(go); },
        [](SignItemView& view, const std::unique_ptr<SignInfo>& day) { view.SetData(*day); },
        [](SignItemView& view) { view.ClearData(); });
}

void SignWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<SignWindow>();
}

void SignWindow::OnSignDayChange(const MsgArgs&) {
    RefreshList();
}
