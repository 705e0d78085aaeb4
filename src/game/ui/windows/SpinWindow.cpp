/*
 * Runs a prize wheel whose spin is paid for by a rewarded ad. A click on the spin button leads
 * through the turn check to the ad, whose callback starts the spin; the prize index is picked
 * before the wheel moves, and the prize is paid when the turn completes. The tween handle is the
 * shared state: while it is active, clicks to spin or close do nothing.
 */
#include "game/ui/windows/SpinWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "game/actions/RewardActions.h"
#include "game/ads/AdManager.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyType.h"
#include "game/model/SpinInfo.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefSpin.h"

// Makes one view for each child of the wheel, in child order, so a view's position in viewList is
// also its segment's position in SpinMgr's infoList. Without a wheel the list stays empty.
void SpinWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    btnSpin = Util::GetChildControl<engine::Button>(this, kBtnSpinPath);
    spinParent = Util::GetChildControl<engine::Transform>(this, kSpinParentPath);
    if (spinParent == nullptr) return;
    const engine::GameObject& wheel = spinParent->gameObject();
    for (size_t i = 0; i < wheel.childCount(); ++i)
        viewList.push_back(std::make_unique<SpinView>(*wheel.GetChild(i)));
}

void SpinWindow::OnOpen() {
    Analytics::Current().DesignEvent("ad_Spin_Reward_BtnDisplay");
}

void SpinWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    if (btnSpin != nullptr) btnSpin->onClick.Add(this, [this] { OnSpinClick(); });
}

void SpinWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    if (btnSpin != nullptr) btnSpin->onClick.RemoveOwner(this);
}

// Spreads the segments evenly around the circle: with eight of them, the one at i = 2 gets -360 /
// 8 * 2 = -90 degrees. Views beyond the last segment are cleared, and an empty list never reaches
// the division.
void SpinWindow::RefreshList() {
    const auto& segments = SpinMgr::Instance().infoList;
    const int count = static_cast<int>(segments.size());
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (i < segments.size()) {
            viewList[i]->SetData(*segments[i], -360.0f / static_cast<float>(count) * static_cast<float>(i),
                                 count);
        } else {
            viewList[i]->ClearData();
        }
    }
}

void SpinWindow::OnCloseClick() {
    if (spinning()) return;
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<SpinWindow>();
}

void SpinWindow::OnSpinClick() {
    if (spinning()) return;
    // Without a loaded ad nothing would happen; the player is told instead.
    SoundMgr::Instance().PlaySound("click");
    if (actions::TellPlayer(actions::Spin::CheckTurn())) return;
    AdManager::Instance().ShowRewardAD(ADType::Spin, [this] { SuccessAD(); });
}

// Checks spinning() again because the ad's callback comes later than the check made at the click.
void SpinWindow::StartSpin() {
    if (spinParent == nullptr || spinning()) return;
    const int index = SpinMgr::Instance().GetSpinIndex();
    engine::Log::Info("spin index:" + std::to_string(index));
    float target = 0.0f;
    for (const auto& view : viewList) {
        if (view->spinInfo != nullptr && view->go->activeSelf() && view->spinInfo->refSpin.Index == index) {
            target = -view->angle;
            break;
        }
    }
    // The rotation is relative, so the wheel's current angle is taken off first. A segment at -90
    // has target 90; from a wheel resting at 45 the delta is 90 - 45 + 1080 = 1125, which ends at
    // 1170, three turns and 90 degrees.
    const float delta = target - spinParent->localEulerAngles().z + kExtraTurns;
    tweener = engine::Tweens::LocalRotateBy(*spinParent, {0.0f, 0.0f, delta}, kSpinTime)
                  .SetEase(engine::Ease::OutCubic)
                  .SetUnscaledTime()
                  .OnComplete([this, index] {
                      // Clearing the handle ends the spinning state, so the buttons respond again.
                      tweener = {};
                      const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(index);
                      // Any result but Ok ends here, with no sound and no flying coins.
                      if (actions::Spin(index).Run() != actions::ActionResult::Ok) return;
                      SoundMgr::Instance().PlaySound("coin");
                      const glm::vec3 from = transform().position();
                      if (info->refSpin.RewardType == RewardType::Diamond) {
                          Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, from,
                                        static_cast<int32_t>(info->GetRewardValue()));
                      } else {
                          Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, from, int32_t{20});
                      }
                  });
}
