/*
 * Shows one CEO's card and handles its upgrade button. OpenWindow binds the CEO, opening the
 * window refreshes the card through OnPreOpen, and a successful upgrade refreshes it again. The
 * window only points to the CEOInfo, which must stay alive while it is bound.
 */
#include "game/ui/windows/CEOUpgradeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/CeoActions.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Util.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEO.h"
#include "game/ui/views/CEOSkillText.h"

void CEOUpgradeWindow::OpenWindow(CEOInfo& _info) {
    // Must be set before the window opens: OnPreOpen calls Refresh, which does nothing without a
    // CEO and would otherwise show the previous one.
    ceoInfo = &_info;
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    txtTitle = Util::GetChildControl<engine::Text>(this, kTxtTitlePath);
    imgIcon = Util::GetChildControl<engine::Image>(this, kImgIconPath);
    txtDesc = Util::GetChildControl<engine::Text>(this, kTxtDescPath);
    txtSkillDesc = Util::GetChildControl<engine::Text>(this, kTxtSkillDescPath);
    btnHire = Util::GetChildControl<engine::Button>(this, kBtnHirePath);
    txtCost = Util::GetChildControl<engine::Text>(this, kTxtCostPath);
    txtLevel = Util::GetChildControl<engine::Text>(this, kTxtLevelPath);
    imgMax = Util::GetChildControl<engine::GameObject>(this, kImgMaxPath);
}

void CEOUpgradeWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    if (btnHire != nullptr) btnHire->onClick.Add(this, [this] { OnHireClick(); });
}

// Undoes InitMsg. The handlers capture this window, and they are removed by owner, so each button
// hooked there needs its line here.
void CEOUpgradeWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    if (btnHire != nullptr) btnHire->onClick.RemoveOwner(this);
}

void CEOUpgradeWindow::Refresh() {
    if (ceoInfo == nullptr) return;
    // One flag drives the cost text, the button and the badge, so button and badge are never
    // switched on together. The cost is asked for only below the top level.
    const bool belowMax = !ceoInfo->IsMax();
    if (txtTitle != nullptr) txtTitle->SetText(ceoInfo->refCEO.Name);
    if (txtSkillDesc != nullptr) txtSkillDesc->SetText(CEOSkillText(*ceoInfo));
    Util::SetSprite(imgIcon, ceoInfo->refCEO.Icon, "UI");
    if (txtDesc != nullptr) txtDesc->SetText(ceoInfo->refCEO.Desc);
    if (txtCost != nullptr)
        txtCost->SetText(belowMax ? AcNumMgr::Instance().ACNum(ceoInfo->GetCost(), false, 3) : "Max");
    if (btnHire != nullptr) btnHire->gameObject().SetActive(belowMax);
    Util::SetText(txtLevel, "Lv {0}", {ceoInfo->Lv()});
    if (imgMax != nullptr) imgMax->SetActive(!belowMax);
}

void CEOUpgradeWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::OnHireClick() {
    if (ceoInfo == nullptr) return;
    // At the top level the button is hidden; a request that still arrives changes nothing, silently.
    actions::UpgradeCeo upgrade(*ceoInfo);
    // Returns before RunOrTell, which is what keeps this one case silent; other results go through
    // it.
    if (upgrade.Check() == actions::ActionResult::AtMaxLevel) return;
    // The level, cost and skill text are redrawn only after a successful upgrade, which may also
    // have reached the top level and so swaps the button for the badge.
    if (actions::RunOrTell(upgrade) == actions::ActionResult::Ok) Refresh();
}
