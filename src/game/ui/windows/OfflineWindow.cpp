/*
 * Prices the income of an absence, shows it with the report of that time, and lets the player take
 * it doubled or tripled. OpenWindow stores the amount in `reward`, and both buttons lead to
 * Collect, which hands that same amount to a TakeOffline action. The texts are filled before the
 * window opens, so a text InitCtrl has not bound by then is skipped.
 */
#include "game/ui/windows/OfflineWindow.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/actions/RewardActions.h"
#include "game/ads/AdManager.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyType.h"
#include "game/model/OfflineMgr.h"
#include "game/ui/views/AwayReportText.h"
#include "game/ui/windows/MsgTipWindow.h"

void OfflineWindow::OpenWindow(int64_t _offlineTime) {
    reward = OfflineMgr::Instance().GetOfferReward(_offlineTime);
    if (reward <= 0.0) return;
    if (txtCount != nullptr) txtCount->SetText(AcNumMgr::Instance().ACNum(reward, false, 3));
    if (txtCost != nullptr) txtCost->SetText(std::to_string(diamondCost));
    if (txtReport != nullptr) txtReport->SetText(AwayReportText::Lines(OfflineMgr::Instance().LastReport()));
    WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    txtCount = Util::GetChildControl<engine::Text>(this, kTxtCountPath);
    btnAD = Util::GetChildControl<engine::Button>(this, kBtnADPath);
    btnDiamond = Util::GetChildControl<engine::Button>(this, kBtnDiamondPath);
    txtCost = Util::GetChildControl<engine::Text>(this, kTxtCostPath);
    txtReport = Util::GetChildControl<engine::Text>(this, kTxtReportPath);
}

void OfflineWindow::OnOpen() {
    Analytics::Current().DesignEvent("ad_Offline_BtnDisplay");
}

void OfflineWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { CloseWindow(); });
    if (btnAD != nullptr) btnAD->onClick.Add(this, [this] { OnADClick(); });
    if (btnDiamond != nullptr) btnDiamond->onClick.Add(this, [this] { OnDiamondClick(); });
}

void OfflineWindow::ClearMsg() {
    for (engine::Button* button : {btnClose, btnAD, btnDiamond}) {
        if (button != nullptr) button->onClick.RemoveOwner(this);
    }
}

void OfflineWindow::OnADClick() {
    AdManager::Instance().ShowRewardAD(ADType::Offline, [this] { SuccessAD(); });
}

// Runs as the callback given to ShowRewardAD. The window closes whether or not Collect paid,
// unlike the diamond path.
void OfflineWindow::SuccessAD() {
    Collect(2);
    CloseWindow();
}

void OfflineWindow::OnDiamondClick() {
    // A refused action, for instance, leaves the window open with `reward` unchanged, so the other
    // button can still be used.
    if (!Collect(3)) return;
    CloseWindow();
}

bool OfflineWindow::Collect(int mul) {
    using Offer = actions::TakeOffline::Offer;
    // Only 3 selects the diamond offer; any other multiplier is treated as the doubled one.
    const Offer offer = mul == 3 ? Offer::TripledForDiamonds : Offer::Doubled;
    if (actions::RunOrTell(actions::TakeOffline(reward, offer)) != actions::ActionResult::Ok) return false;
    // Sent only after the action returned Ok, so no coins fly for a refused offer.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, transform().position(), int32_t{20});
    return true;
}
