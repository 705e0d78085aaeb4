/*
 * Draws one row for each entry of CEOMgr::infoList and the hire panel with its current price.
 * InitCtrl finds the controls first; one that is missing stays null, and the code that uses it is
 * skipped. RefreshList does all the drawing, both before opening and on every CEOUpgrade message,
 * and it reuses the rows in viewList instead of rebuilding them.
 */
#include "game/ui/windows/CEOWindow.h"

#include "engine/core/GameObject.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/actions/CeoActions.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/BroadcastCallBack.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/CEOMgr.h"

void CEOWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    hire = Util::GetChildControl<engine::GameObject>(this, kHirePath);
    txtHireCost = Util::GetChildControl<engine::Text>(hire, kTxtHireCostPath);
    btnHire = Util::GetChildControl<engine::Button>(hire, kBtnHirePath);
    viewPrefab = Util::GetChildControl<engine::GameObject>(this, kViewPrefabPath);
    // Only a source for clones: RefreshList copies it under the same parent, and left active it
    // would show as an extra row.
    if (viewPrefab != nullptr) viewPrefab->SetActive(false);
    scroll = Util::GetChildControl<engine::ScrollRect>(this, kScrollPath);
}

void CEOWindow::OnOpen() {
    if (scroll != nullptr) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void CEOWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    if (btnHire != nullptr) btnHire->onClick.Add(this, [this] { OnHireClick(); });
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOWindow::CEOUpgrade>(this));
}

void CEOWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    if (btnHire != nullptr) btnHire->onClick.RemoveOwner(this);
    // Built again from the same method and object as in InitMsg, which pairs it with the callback
    // registered there.
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOWindow::CEOUpgrade>(this));
}

void CEOWindow::CEOUpgrade(const MsgArgs&) {
    RefreshList();
}

void CEOWindow::RefreshList() {
    const CEOMgr& ceos = CEOMgr::Instance();
    size_t shown = 0;
    for (const auto& info : ceos.infoList) {
        // Grows only when the rows run out: 3 rows and 5 entries make two clones.
        if (shown == viewList.size()) {
            if (viewPrefab == nullptr) break;
            engine::GameObject* row = engine::Instantiate(*viewPrefab, viewPrefab->parent());
            if (row == nullptr) break;
            viewList.push_back(std::make_unique<CEOView>(*row));
        }
        viewList[shown++]->SetData(*info);
    }
    // Surplus rows are emptied but kept: with 5 rows and 3 entries, rows 3 and 4 are cleared.
    for (size_t i = shown; i < viewList.size(); ++i)
        viewList[i]->Clear();
    if (hire != nullptr) hire->SetActive(ceos.HasCEOLock());
    if (txtHireCost != nullptr)
        txtHireCost->SetText(AcNumMgr::Instance().ACNum(ceos.GetHireCost(), false, 3));
}

void CEOWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<CEOWindow>();
}

void CEOWindow::OnHireClick() {
    actions::RunOrTell(actions::HireCeo());
}
