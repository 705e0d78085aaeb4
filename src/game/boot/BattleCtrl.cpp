#include "game/boot/BattleCtrl.h"

#include "game/boot/BattleMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/TimeCountCtrl.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"

void BattleCtrl::StartBattle() {
    ++m_battlesStarted;
    TimeCountCtrl::Instance().Init();
    CameraCtrl::Instance().Init();
    FactoryCtrl::Instance().InitFactory();
    FactoryCtrl::Instance().InitMsg();
    // Last, once the scene stands: the time away before this start is paid like any other return.
    OfflineMgr::Instance().OnPause(false);
}

void BattleCtrl::Update() {
    // Boost timers run on the wall clock in every state, so a boost that ends leaves the multiplier at once.
    BoostMgr::Instance().m_Update();
    if (BattleMgr::Instance().state != BattleState::Game) return;
    ++m_modelFrames;
    FactoryMgr::Instance().m_Update();
}
