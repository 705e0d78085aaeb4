/*
 * Shows one CEO in a list row and starts its upgrade. The constructor looks up the row's children
 * and binds the button, SetData attaches a CEOInfo and shows the row, and Refresh redraws from
 * that record. Child pointers may be null, so they are checked before direct use.
 */
#include "game/ui/views/CEOView.h"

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

CEOView::CEOView(engine::GameObject& _go) : go(_go) {
    imgIcon = Util::GetChildControl<engine::Image>(&go, kImgIconPath);
    txtLv = Util::GetChildControl<engine::Text>(&go, kTxtLvPath);
    txtTitle = Util::GetChildControl<engine::Text>(&go, kTxtTitlePath);
    txtDesc = Util::GetChildControl<engine::Text>(&go, kTxtDescPath);
    txtCost = Util::GetChildControl<engine::Text>(&go, kTxtCostPath);
    btnUpgrade = Util::GetChildControl<engine::Button>(&go, kBtnUpgradePath);
    imgLock = Util::GetChildControl<engine::GameObject>(&go, kImgLockPath);
    imgMax = Util::GetChildControl<engine::GameObject>(&go, kImgMaxPath);
    if (btnUpgrade != nullptr) btnUpgrade->onClick.Add(this, [this] { OnUpgradeClick(); });
}

void CEOView::SetData(CEOInfo& _info) {
    // Keeps a pointer to the caller's record, which must stay alive while the row can refresh or
    // be clicked. It is set before Refresh, which returns early without it.
    ceoInfo = &_info;
    Util::SetSprite(imgIcon, _info.refCEO.Icon, "UI");
    go.SetActive(true);
    Refresh();
}

void CEOView::Refresh() {
    if (ceoInfo == nullptr) return;
    const int lv = ceoInfo->Lv();
    Util::SetText(txtLv, "Lv {0}", {lv});
    if (txtTitle != nullptr) txtTitle->SetText(ceoInfo->refCEO.Name);
    if (txtDesc != nullptr) txtDesc->SetText(CEOSkillText(*ceoInfo));
    if (txtCost != nullptr) txtCost->SetText(AcNumMgr::Instance().ACNum(ceoInfo->GetCost(), false, 3));
    // The button needs a level of at least 1 and room to grow: level 0 shows the lock instead, and
    // the highest level shows imgMax.
    if (btnUpgrade != nullptr) btnUpgrade->gameObject().SetActive(lv >= 1 && !ceoInfo->IsMax());
    if (imgLock != nullptr) imgLock->SetActive(lv <= 0);
    if (imgMax != nullptr) imgMax->SetActive(ceoInfo->IsMax());
}

void CEOView::Clear() {
    // ceoInfo stays set, so a later Refresh still updates the hidden row.
    go.SetActive(false);
}

void CEOView::OnUpgradeClick() {
    if (ceoInfo == nullptr) return;
    actions::RunOrTell(actions::UpgradeCeo(*ceoInfo));
}
