#pragma once

#include "game/boot/GameState.h"
#include "game/foundation/Singleton.h"

// The simulation gate: the factory model advances only while the state is Game.
class BattleMgr : public Singleton<BattleMgr> {
public:
    BattleState state = BattleState::Wait;

    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    // Opens the gate, then starts the scene side of play.
    void StartBattle();
};

// An empty manager kept in the start sequence.
class PlayerMgr : public Singleton<PlayerMgr> {
public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void StartBattle() {}
    void OnUpdate() {}
};
