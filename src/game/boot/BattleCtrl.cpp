/*
 * Starts play and then drives the economy once per frame. Update reads the battle state and passes
 * it on as a flag: the model step runs in every state, while the offline manager's running time
 * advances only in play.
 */
#include "game/boot/BattleCtrl.h"

#include "engine/core/Time.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/BootProbe.h"
#include "game/model/ModelFrame.h"
#include "game/model/OfflineMgr.h"
#include "game/model/TimeCountCtrl.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"

void BattleCtrl::StartBattle() {
    if (BootProbe* probe = BootProbe::Installed()) ++probe->battlesStarted;
    TimeCountCtrl::Instance().Init();
    // Only the camera and factory scene are skipped here; the time counter and offline reckoning
    // run in both modes.
    if (!s_withoutScene) {
        CameraCtrl::Instance().Init();
        FactoryCtrl::Instance().InitFactory();
        FactoryCtrl::Instance().InitMsg();
    }
    // Last, once the scene stands: the time away before this start is paid like any other return.
    OfflineMgr::Instance().OnPause(false);
}

void BattleCtrl::Update() {
    // Read once, so the probe, the model step and the offline manager agree within a frame even if
    // the step changes the state.
    const bool inPlay = BattleMgr::Instance().state == BattleState::Game;
    if (BootProbe* probe = BootProbe::Installed(); probe && inPlay) ++probe->modelFrames;
    ModelFrame::Step(inPlay);
    if (inPlay) OfflineMgr::Instance().OnRunning(engine::Time::unscaledDeltaTime());
}
