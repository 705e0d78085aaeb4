/*
 * Steps and saves the economy by calling the managers in a fixed order, with no state of its own.
 */
#include "game/model/ModelFrame.h"

#include "engine/core/Time.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/StatsMgr.h"

namespace ModelFrame {

void Step(bool inPlay) {
    BoostMgr::Instance().m_Update();
    if (!inPlay) return;
    FactoryMgr::Instance().m_Update();
    // Comes after the factories' update, so the income passed on is this frame's.
    StatsMgr::Instance().Tick(engine::Time::deltaTime(), FactoryMgr::Instance().secondIncome);
}

void Save() {
    FactoryMgr::Instance().SaveData();
    BoostMgr::Instance().QuitGame();
}

void Leave() {
    OfflineMgr::Instance().OnPause(true);
    Save();
}

}  // namespace ModelFrame
