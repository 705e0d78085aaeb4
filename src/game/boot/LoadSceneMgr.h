#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/boot/GameState.h"
#include "game/foundation/Singleton.h"

// Loads a named scene ("Scene/" + name, added to the running scene), synchronously or over frames, then
// switches the game state. The game itself never calls it.
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void Clear() {}

    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    // Posts LoadingProgress with the progress once per frame while it is below 1, then switches.
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
};
