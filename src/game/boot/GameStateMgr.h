#pragma once

#include "game/boot/GameState.h"
#include "game/foundation/Singleton.h"

// The top-level screen state. Every switch closes all window groups and opens the windows of the new state;
// entering Main starts play.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);
};
