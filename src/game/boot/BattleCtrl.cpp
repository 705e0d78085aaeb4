#include "game/boot/BattleCtrl.h"

#include "game/boot/BattleMgr.h"
#include "game/model/FactoryMgr.h"

// The play-time counter, camera, factory scene and offline reckoning join these steps as they are built.
void BattleCtrl::StartBattle() {
    ++m_battlesStarted;
}

void BattleCtrl::Update() {
    if (BattleMgr::Instance().state != BattleState::Game) return;
    ++m_modelFrames;
    FactoryMgr::Instance().m_Update();
}
