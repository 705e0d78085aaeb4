/*
 * Runs the main screen: it finds the controls, draws them from the model and turns taps into
 * windows, messages and actions. InitCtrl has to run before OnPreOpen and InitMsg, which use the
 * pointers it fills. OnPreOpen draws the whole state once, and after that bus messages call just
 * the Refresh methods they concern. Update covers what is polled: the camera's place, the time
 * panel and the clock for the bonus bubble. ClearMsg undoes InitMsg, while OnDestroy does so
 * without touching this window's own buttons.
 */
#include "game/ui/hud/MainWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/actions/FloorActions.h"
#include "game/actions/RewardActions.h"
#include "game/ads/AdManager.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/ui/hud/FlyRewardProxy.h"
#include "game/ui/windows/MissionWindow.h"
#include "game/ui/windows/ShopWindow.h"
#include "game/ui/windows/SpinWindow.h"

namespace {

// Accepts null, so a control absent from the layout is skipped and the rest of the refresh goes
// on.
void Show(engine::Component* control, bool shown) {
    if (control != nullptr) control->gameObject().SetActive(shown);
}

// The owner passed to Add is the key that Unbind later gives to RemoveOwner. The handler is copied
// into the callback, so it does not depend on the caller's variable.
template <class Handler>
void Bind(engine::Button* button, MainWindow* owner, Handler handler) {
    if (button != nullptr) button->onClick.Add(owner, [owner, handler] { (owner->*handler)(); });
}

void Unbind(engine::Button* button, MainWindow* owner) {
    if (button != nullptr) button->onClick.RemoveOwner(owner);
}

}  // namespace

void MainWindow::InitCtrl() {
    btnSpin = Util::GetChildControl<engine::Button>(this, kBtnSpinPath);
    btnNewFloor = Util::GetChildControl<engine::Button>(this, kBtnNewFloorPath);
    btnNext = Util::GetChildControl<engine::Button>(this, kBtnNextPath);
    btnPre = Util::GetChildControl<engine::Button>(this, kBtnPrePath);
    btnPortal = Util::GetChildControl<engine::Button>(this, kBtnPortalPath);
    btnShop = Util::GetChildControl<engine::Button>(this, kBtnShopPath);
    btnMission = Util::GetChildControl<engine::Button>(this, kBtnMissionPath);
    missionTip = Util::GetChildControl<engine::GameObject>(this, kMissionTipPath);
    txtMissionTip = Util::GetChildControl<engine::Text>(this, kTxtMissionTipPath);
    btnCollect = Util::GetChildControl<engine::Button>(this, kBtnCollectPath);
    firstFloorHint = Util::GetChildControl<engine::GameObject>(this, kFirstFloorHintPath);
    if (engine::GameObject* hand = firstFloorHint ? firstFloorHint->Find("Hand") : nullptr) {
        // The finger nods at the offer above.
        engine::Transform& at = hand->transform();
        engine::Tweens::LocalMoveY(at, at.localPosition().y + 14.0f, 0.55f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    txtCoin = Util::GetChildControl<engine::Text>(this, kTxtCoinPath);
    psCollect = Util::GetChildControl<engine::ParticleSystem>(this, kPsCollectPath);
    btnMultiple = Util::GetChildControl<engine::Button>(this, kBtnMultiplePath);
    txtMultiple = Util::GetChildControl<engine::Text>(this, kTxtMultiplePath);
    btnSetting = Util::GetChildControl<engine::Button>(this, kBtnSettingPath);
    btnSign = Util::GetChildControl<engine::Button>(this, kBtnSignPath);
    // The layout supplies the object, and the component is added if it has none. Without the
    // object flyReward is not set here, which is why its uses test for null.
    if (engine::GameObject* fly = Util::GetChildControl<engine::GameObject>(this, kFlyRewardPath)) {
        flyReward = &Util::AddMissingComponent<FlyRewardProxy>(*fly);
    }

    ceoPanel.InitCtrl(Util::GetChildControl<engine::GameObject>(this, kCEOPanelPath));
    // The time panel receives the CEO panel, so the CEO panel has to be set up first.
    timePanel.InitCtrl(Util::GetChildControl<engine::GameObject>(this, kTimePanelPath), &ceoPanel);
    // Stays hidden until RefreshBtn finds that something is being produced.
    Show(btnMission, false);
    // Init also hides the bubble and shifts its positions, so it has to run before Update can call
    // Show.
    if (flyReward != nullptr) flyReward->Init();
    // The new-floor arrow bobs, so the hint catches the eye.
    if (engine::Transform* arrow = Util::GetChildControl<engine::Transform>(this, kNewFloorIconPath)) {
        engine::Tweens::LocalMoveY(*arrow, kNewFloorBob, 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void MainWindow::OnPreOpen() {
    // The CEO rows are counted before the time panel prepares itself, because the time panel was
    // handed the CEO panel and its count comes from this refresh.
    ceoPanel.OnPreOpen();
    timePanel.OnPreOpen();
    RefreshBtn();
    RefreshNewFloorTip();
    RefreshCoin();
    RefreshMissionTip();
    RefreshMultiple();
}

void MainWindow::OnOpen() {
    ceoPanel.OnOpen();
    timePanel.OnOpen();
}

void MainWindow::InitMsg() {
    ceoPanel.InitMsg();
    timePanel.InitMsg();
    Bind(btnNext, this, &MainWindow::OnBtnNextClick);
    Bind(btnPre, this, &MainWindow::OnBtnPreClick);
    Bind(btnSpin, this, &MainWindow::OnBtnSpinClick);
    Bind(btnNewFloor, this, &MainWindow::OnBtnNewFloorClick);
    Bind(btnShop, this, &MainWindow::OnBtnShopClick);
    Bind(btnMission, this, &MainWindow::OnMissionClick);
    Bind(btnCollect, this, &MainWindow::OnCollectClick);
    // The multiplier label opens the shop too, so it shares the shop button's handler.
    Bind(btnMultiple, this, &MainWindow::OnBtnShopClick);
    Bind(btnPortal, this, &MainWindow::OnPortalClick);
    Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack::Of<&MainWindow::FloorUnlock>(this));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&MainWindow::FactorChange>(this));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&MainWindow::GoldChange>(this));
    // A new notation changes how the amount is written, not the amount itself, so redrawing the
    // coin text is enough.
    Send::RegisterMsg(SendType::NumberNotationChange,
                      BroadcastCallBack::Of<&MainWindow::FactoryCoinChange>(this));
    Send::RegisterMsg(SendType::FactoryCoinChange,
                      BroadcastCallBack::Of<&MainWindow::FactoryCoinChange>(this));
    Send::RegisterMsg(SendType::MissionTip, BroadcastCallBack::Of<&MainWindow::MissionTip>(this));
    Send::RegisterMsg(SendType::TotalBoostMulChange,
                      BroadcastCallBack::Of<&MainWindow::TotalBoostMulChange>(this));
}

void MainWindow::ClearMsg() {
    ceoPanel.ClearMsg();
    timePanel.ClearMsg();
    // This list has to match the Bind calls in InitMsg. A button bound there but left out here
    // would keep its handler, and opening the window again would bind it twice.
    for (engine::Button* button :
         {btnNext, btnPre, btnSpin, btnNewFloor, btnShop, btnMission, btnCollect, btnMultiple, btnPortal})
        Unbind(button, this);
    UnregisterBus();
}

void MainWindow::OnDestroy() {
    // A window that is not open has nothing to take off the bus here.
    if (!hasOpen) return;
    // Only the bus half is cleared, because the CEO panel's button may already be gone during
    // destruction.
    ceoPanel.ClearBus();
    timePanel.ClearMsg();
    // The registrations hold this window's address, so one left behind could let a later message
    // call a destroyed object.
    UnregisterBus();
}

// Mirrors the seven registrations in InitMsg. FactoryCoinChange is registered under two message
// types, so it has to be removed under both.
void MainWindow::UnregisterBus() {
    Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack::Of<&MainWindow::FloorUnlock>(this));
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&MainWindow::FactorChange>(this));
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&MainWindow::GoldChange>(this));
    Send::UnregisterMsg(SendType::NumberNotationChange,
                        BroadcastCallBack::Of<&MainWindow::FactoryCoinChange>(this));
    Send::UnregisterMsg(SendType::FactoryCoinChange,
                        BroadcastCallBack::Of<&MainWindow::FactoryCoinChange>(this));
    Send::UnregisterMsg(SendType::MissionTip, BroadcastCallBack::Of<&MainWindow::MissionTip>(this));
    Send::UnregisterMsg(SendType::TotalBoostMulChange,
                        BroadcastCallBack::Of<&MainWindow::TotalBoostMulChange>(this));
}

void MainWindow::RefreshBtn() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const int cur = factories.CurFactoryID();
    const bool inPortal = FactoryCtrl::inPortal;
    const bool hasNext = factories.GetNextID(cur, true) != 0;
    Show(btnNext, hasNext);
    // In the portal the previous button shows even when there is no earlier factory.
    Show(btnPre, factories.GetNextID(cur, false) > 0 || inPortal);
    // A missing world record counts as not being at the end, which keeps the portal button hidden.
    const bool atWorldEnd = factories.refWorld != nullptr && cur == factories.refWorld->EndFactory;
    // The portal button needs all of these at once: no next factory, a portal to go to, the
    // world's last factory on screen and the player not in the portal already.
    Show(btnPortal, !hasNext && factories.HasPortal() && atWorldEnd && !inPortal);
    // One test drives both sides: without income the five buttons are hidden and the first-floor
    // hint shows, and with income they change places. The change appears when RefreshBtn next
    // runs, for instance on FloorUnlock.
    const bool producing = factories.secondIncome > 0.0;
    for (engine::Button* button : {btnShop, btnSpin, btnCollect, btnMission, btnMultiple})
        Show(button, producing);
    if (firstFloorHint != nullptr) firstFloorHint->SetActive(!producing);
}

void MainWindow::RefreshNewFloorTip() {
    canShowNewTip = CheckLastLockCanUnlock();
    // Kept so that Update can tell when the camera reaches or leaves the last floor and refresh
    // the tip only then.
    cameraClosest = CameraCtrl::Instance().ClosestLast();
    // The tip leads the player to the new floor, so it is not needed when the camera is already
    // there.
    Show(btnNewFloor, canShowNewTip && !cameraClosest && !FactoryCtrl::inPortal);
}

bool MainWindow::CheckLastLockCanUnlock() const {
    const FactoryInfo* factory = FactoryMgr::Instance().CurFactory();
    if (factory == nullptr) return false;
    FloorInfo* floor = factory->GetLastFloor(false);
    // A start time above zero means the unlocking has already begun, so there is nothing to
    // announce. Check asks whether the unlock would be allowed; Run is not called, so nothing is
    // unlocked here.
    return floor != nullptr && floor->StartUnlockTime() <= 0 &&
           actions::UnlockFloor(*floor).Check() == actions::ActionResult::Ok;
}

void MainWindow::RefreshCoin() {
    const FactoryInfo* factory = FactoryMgr::Instance().CurFactory();
    // Without a current factory the old text stays.
    if (factory == nullptr || txtCoin == nullptr) return;
    txtCoin->SetText(AcNumMgr::Instance().ACNum(factory->Coin(), false, 3));
}

void MainWindow::RefreshMissionTip() {
    const int n = MissionMgr::Instance().completeCount;
    // Three completed missions show the tip with "3". At zero the tip is hidden, though its text
    // is still written.
    if (missionTip != nullptr) missionTip->SetActive(n > 0);
    if (txtMissionTip != nullptr) txtMissionTip->SetText(std::to_string(n));
}

void MainWindow::RefreshMultiple() {
    if (txtMultiple == nullptr) return;
    txtMultiple->SetText(MultipleText(BoostMgr::Instance().totalMul));
    // The label's backing shows only with a label on it.
    if (btnMultiple != nullptr) {
        if (engine::GameObject* back = btnMultiple->gameObject().Find(kMultipleBackName))
            back->SetActive(!txtMultiple->text().empty());
    }
}

std::string MainWindow::MultipleText(float totalMul) {
    // A multiplier of 1 changes nothing, so 1 or less gives an empty text, which RefreshMultiple
    // also uses to hide the label's backing.
    if (totalMul <= 1.0f) return "";
    return "x" + NumberFormat::General(totalMul);
}

void MainWindow::OnBtnNextClick() {
    FactoryCtrl::Instance().NextFactor(true);
}

void MainWindow::OnBtnPreClick() {
    FactoryCtrl::Instance().NextFactor(false);
}

void MainWindow::OnBtnSpinClick() {
    WindowMgr::Instance().OpenWindow<SpinWindow>();
}

void MainWindow::OnBtnNewFloorClick() {
    // Only posts the request; this window does not move the camera itself.
    Send::SendMsg(SendType::CameraToLastLockFloor);
}

void MainWindow::OnBtnShopClick() {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MainWindow::OnMissionClick() {
    WindowMgr::Instance().OpenWindow<MissionWindow>();
}

void MainWindow::OnCollectClick() {
    // Sent before the check below, so listeners hear of the tap even when there is nothing to
    // collect.
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* factory = factories.CurFactory();
    // Check comes first so that the particles and flying coins appear only when the collection is
    // allowed.
    if (factory != nullptr && actions::Collect(*factory).Check() == actions::ActionResult::Ok) {
        if (psCollect != nullptr) psCollect->Play();
        // Display only: the coins fly to the gold pill while the wallet is credited at once.
        // From the button's coin, so the spray leaves the coin the player tapped.
        glm::vec3 start{0.0f};
        if (const engine::Transform* coin =
                Util::GetChildControl<engine::Transform>(this, kCollectIconPath)) {
            // The start point falls back from the coin icon to the button itself, and to the
            // origin if neither is found.
            start = coin->position();
        } else if (btnCollect != nullptr) {
            start = btnCollect->transform().position();
        }
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, start, int32_t{kCollectFlyCount});
        actions::Collect(*factory).Run();
    }
    // Sent whether or not anything was collected. This window listens to it as well, so the coin
    // text is redrawn through FactoryCoinChange after the action has run.
    Send::SendMsg(SendType::FactoryCoinChange, factories.CurFactoryID());
}

void MainWindow::OnPortalClick() {
    FactoryCtrl::Instance().ShowPortal();
}

void MainWindow::FloorUnlock(const MsgArgs&) {
    RefreshBtn();
    RefreshNewFloorTip();
}

// Another factory has its own neighbours, last floor and coins, so all three parts are redrawn.
void MainWindow::FactorChange(const MsgArgs&) {
    RefreshBtn();
    RefreshNewFloorTip();
    RefreshCoin();
}

// Only the new-floor tip is refreshed; the coin text shows the factory's own coins and has its own
// message.
void MainWindow::GoldChange(const MsgArgs&) {
    RefreshNewFloorTip();
}

void MainWindow::FactoryCoinChange(const MsgArgs&) {
    RefreshCoin();
}

void MainWindow::MissionTip(const MsgArgs&) {
    RefreshMissionTip();
}

void MainWindow::TotalBoostMulChange(const MsgArgs&) {
    RefreshMultiple();
}

void MainWindow::Update() {
    // Fills the clock, so a bubble is tried in this same frame. If one is already out, the full
    // clock waits and the next try comes as soon as that one ends.
    if (engine::Input::GetKeyDown("f")) curShowFlyTime = maxShowFlyTime;
    // Compares with the value from the last refresh, so the unlock check does not run in every
    // frame because of the camera.
    if (CameraCtrl::Instance().ClosestLast() != cameraClosest) RefreshNewFloorTip();
    // Has to stay above the early returns below, or the time panel would stop whenever the bubble
    // is out or its clock has not run full.
    timePanel.m_Update(engine::Time::deltaTime());
    // The clock stands still while a bubble is out, so the wait is counted from the end of the
    // last offer, not from its start.
    if (flyReward != nullptr && flyReward->inFly) return;
    curShowFlyTime += engine::Time::deltaTime();
    if (curShowFlyTime < maxShowFlyTime) return;
    // The clock restarts even if no rewarded ad is ready or Show declines for lack of income, so
    // the next try comes a full interval later, not in the next frame.
    curShowFlyTime = 0.0f;
    if (flyReward != nullptr && AdManager::Instance().IsRewardADReady()) flyReward->Show();
}
