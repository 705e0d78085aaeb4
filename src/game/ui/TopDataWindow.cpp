/*
 * Shows a shared close button on behalf of another window. A ShowTopClose message stores that
 * window's name and reveals the button; a click hides the button and closes the named window. The
 * stored name is empty while no window has claimed the button.
 */
#include "game/ui/TopDataWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"

void TopDataWindow::InitCtrl() {
    txtCurrency = Util::GetChildControl<engine::Text>(this, kTxtCurrencyPath);
    txtDiamond = Util::GetChildControl<engine::Text>(this, kTxtDiamondPath);
    imgCoin = Util::GetChildControl<engine::Image>(this, kImgCoinPath);
    imgDiamond = Util::GetChildControl<engine::Image>(this, kImgDiamondPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    if (btnClose != nullptr) btnClose->gameObject().SetActive(false);
}

void TopDataWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::ShowTopClose>(this));
}

// Mirrors InitMsg with the same owner and callback, so a reopened window does not react twice.
void TopDataWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    Send::UnregisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::ShowTopClose>(this));
}

void TopDataWindow::ShowTopClose(const MsgArgs& objs) {
    closeWindowName = objs.GetString(0);
    if (btnClose != nullptr) btnClose->gameObject().SetActive(true);
}

void TopDataWindow::OnCloseClick() {
    if (closeWindowName.empty()) return;
    // HideTopClose clears closeWindowName, so the name has to be copied first or CloseWindow would
    // receive an empty one.
    const std::string name = closeWindowName;
    HideTopClose(name);
    WindowMgr::Instance().CloseWindow(name);
}

void TopDataWindow::HideTopClose(std::string_view winName) {
    // Only the window that currently holds the button can give it up; if A claimed it and then B
    // did, hiding for A changes nothing.
    if (closeWindowName != winName) return;
    closeWindowName.clear();
    if (btnClose != nullptr) btnClose->gameObject().SetActive(false);
}
