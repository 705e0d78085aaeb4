/*
 * Asks the player for a rating: yes calls RateMgr and then closes the window, no just closes it.
 * Both click handlers are registered with the window as owner, and ClearMsg removes them by that
 * same owner.
 */
#include "game/ui/windows/RateWindow.h"

#include "engine/ui/Button.h"
#include "game/foundation/Util.h"
#include "game/model/RateMgr.h"

void RateWindow::InitCtrl() {
    btnYes = Util::GetChildControl<engine::Button>(this, kBtnYesPath);
    btnNo = Util::GetChildControl<engine::Button>(this, kBtnNoPath);
}

void RateWindow::InitMsg() {
    if (btnYes != nullptr) btnYes->onClick.Add(this, [this] { OnYesClick(); });
    if (btnNo != nullptr) btnNo->onClick.Add(this, [this] { OnNoClick(); });
}

void RateWindow::ClearMsg() {
    if (btnYes != nullptr) btnYes->onClick.RemoveOwner(this);
    if (btnNo != nullptr) btnNo->onClick.RemoveOwner(this);
}

void RateWindow::OnYesClick() {
    RateMgr::Instance().ShowRate();
    CloseWindow();
}

void RateWindow::OnNoClick() {
    CloseWindow();
}
