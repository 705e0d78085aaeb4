/*
 * Starts play; a repeated call runs the whole sequence again.
 */
#include "game/boot/BattleMgr.h"

#include "game/boot/BattleCtrl.h"

void BattleMgr::StartBattle() {
    PlayerMgr::Instance().StartBattle();
    state = BattleState::Game;
    BattleCtrl::Instance().StartBattle();
}
