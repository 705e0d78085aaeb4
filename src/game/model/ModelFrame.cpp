/*
 * Runs the economy's frame, save and leaving steps by calling the manager singletons in turn;
 * Leave includes Save, so leaving also writes everything a plain save writes.
 */
#include "game/model/ModelFrame.h"

#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"

namespace ModelFrame {

void Step(bool inPlay) {
    BoostMgr::Instance().m_Update();
    if (inPlay) FactoryMgr::Instance().m_Update();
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
