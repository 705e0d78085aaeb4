/*
 * Keeps the cash and diamond amounts on the top bar in step with the wallet and runs the bar's
 * shared close control. InitMsg connects buttons and bus messages, ClearMsg undoes both, and
 * OnDestroy covers a window freed while still open. The change handlers compare the wallet with
 * the amounts last shown, which RefreshCurrency records, to decide whether an icon should swell.
 * The close control serves one window at a time, the one named in closeWindowName.
 */
#include "game/ui/hud/TopDataWindow.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/scene/GainCoinCtrl.h"
#include "game/ui/windows/ShopWindow.h"

namespace {

constexpr int kMoneyUnits = 3;

}  // namespace

void TopDataWindow::InitCtrl() {
    txtCurrency = Util::GetChildControl<engine::Text>(this, kTxtCurrencyPath);
    txtDiamond = Util::GetChildControl<engine::Text>(this, kTxtDiamondPath);
    imgCoin = Util::GetChildControl<engine::Image>(this, kImgCoinPath);
    imgDiamond = Util::GetChildControl<engine::Image>(this, kImgDiamondPath);
    btnAddMoney = Util::GetChildControl<engine::Button>(this, kBtnAddMoneyPath);
    btnAddDiamond = Util::GetChildControl<engine::Button>(this, kBtnAddDiamondPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    if (btnClose != nullptr) btnClose->gameObject().SetActive(false);
}

void TopDataWindow::InitMsg() {
    if (btnAddMoney != nullptr) btnAddMoney->onClick.Add(this, [this] { OnMoneyClick(); });
    if (btnAddDiamond != nullptr) btnAddDiamond->onClick.Add(this, [this] { OnDiamondClick(); });
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::GoldChange>(this));
    // A change of number notation reuses the gold handler: the text is formatted anew, and because
    // the amount itself has not grown, the icon stays still.
    Send::RegisterMsg(SendType::NumberNotationChange,
                      BroadcastCallBack::Of<&TopDataWindow::GoldChange>(this));
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::DiamondChange>(this));
    Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::ShowTopClose>(this));
    Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of<&TopDataWindow::ShowFlyCoin>(this));
}

void TopDataWindow::ClearMsg() {
    if (btnAddMoney != nullptr) btnAddMoney->onClick.RemoveOwner(this);
    if (btnAddDiamond != nullptr) btnAddDiamond->onClick.RemoveOwner(this);
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    UnregisterBus();
}

void TopDataWindow::OnDestroy() {
    // The bus handlers hold a pointer to this window, so they must be gone before it is freed. The
    // hasOpen test limits this to a window that was not closed first.
    if (hasOpen) UnregisterBus();
}

void TopDataWindow::UnregisterBus() {
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::GoldChange>(this));
    Send::UnregisterMsg(SendType::NumberNotationChange,
                        BroadcastCallBack::Of<&TopDataWindow::GoldChange>(this));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::DiamondChange>(this));
    Send::UnregisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::ShowTopClose>(this));
    Send::UnregisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of<&TopDataWindow::ShowFlyCoin>(this));
}

void TopDataWindow::RefreshCurrency() {
    const CurrencyMgr& wallet = CurrencyMgr::Instance();
    const AcNumMgr& numbers = AcNumMgr::Instance();
    // The amounts shown are recorded even if a text control is missing, so the next comparison
    // still starts from the right value.
    m_shownGold = wallet.Gold();
    m_shownDiamonds = wallet.Diamond();
    if (txtCurrency != nullptr) txtCurrency->SetText(numbers.ACNum(wallet.Gold(), false, kMoneyUnits));
    if (txtDiamond != nullptr) txtDiamond->SetText(numbers.ACNum(wallet.Diamond(), false, kMoneyUnits));
}

void TopDataWindow::GoldChange(const MsgArgs&) {
    const double gold = CurrencyMgr::Instance().Gold();
    // This comparison must come before RefreshCurrency, which overwrites m_shownGold. With 500
    // shown, a wallet of 650 makes the icon swell, while a purchase leaving 400 only changes the
    // text.
    if (gold > m_shownGold) Punch(imgCoin);
    RefreshCurrency();
}

void TopDataWindow::DiamondChange(const MsgArgs&) {
    const double diamonds = CurrencyMgr::Instance().Diamond();
    if (diamonds > m_shownDiamonds) Punch(imgDiamond);
    RefreshCurrency();
}

void TopDataWindow::Punch(engine::Image* icon) {
    if (icon == nullptr) return;
    engine::Transform& t = icon->transform();
    // A second gain can arrive in mid-swell. Without ending the running tween and resetting the
    // scale, the new one would start from an enlarged icon and return to that size instead of 1.
    engine::Tweens::Kill(icon->gameObject());
    t.SetLocalScale(glm::vec3(1.0f));
    // Two yoyo loops make one swell and one return: 1 to 1.2 in 0.12 s, then back in another 0.12
    // s.
    engine::Tweens::Scale(t, kPunchScale, kPunchTime).SetLoops(2, engine::LoopType::Yoyo);
}

void TopDataWindow::ShowTopClose(const MsgArgs& objs) {
    // A later request replaces the earlier name, so the control closes the window that asked last.
    closeWindowName = objs.GetString(0);
    if (btnClose != nullptr) btnClose->gameObject().SetActive(true);
}

void TopDataWindow::ShowFlyCoin(const MsgArgs& objs) {
    const CurrencyType type = objs.Get<CurrencyType>(0);
    const glm::vec3 start = objs.Get<glm::vec3>(1);
    const int count = objs.Get<int32_t>(2);
    glm::vec3 target{0.0f};
    std::string_view icon = "coin_02";
    if (type == CurrencyType::Cash) {
        // The target is read at the time of the call, so the icons head for where the pill's icon
        // is now.
        if (imgCoin != nullptr) target = imgCoin->transform().position();
    } else if (type == CurrencyType::Diamond) {
        if (imgDiamond != nullptr) target = imgDiamond->transform().position();
        icon = "diamond_11";
    }
    GainCoinCtrl::Instance().ShowFlyEffect(0.0, start, target, count, icon);
}

void TopDataWindow::OnMoneyClick() {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void TopDataWindow::OnDiamondClick() {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void TopDataWindow::OnCloseClick() {
    if (closeWindowName.empty()) return;
    // The copy is needed because HideTopClose clears closeWindowName, and CloseWindow still has to
    // be given the name afterwards.
    const std::string name = closeWindowName;
    HideTopClose(name);
    WindowMgr::Instance().CloseWindow(name);
}

void TopDataWindow::HideTopClose(std::string_view winName) {
    // Only the window that currently owns the control can hide it. If A asked first and B after
    // it, a late call for A changes nothing and B keeps its control.
    if (closeWindowName != winName) return;
    closeWindowName.clear();
    if (btnClose != nullptr) btnClose->gameObject().SetActive(false);
}
