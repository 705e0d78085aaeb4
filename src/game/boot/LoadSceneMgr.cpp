#include "game/boot/LoadSceneMgr.h"

#include <memory>

#include "engine/data/Resources.h"
#include "engine/data/TemplateInstantiate.h"
#include "game/boot/GameStateMgr.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/Send.h"

namespace {

std::string ScenePath(const std::string& sceneName) {
    return "Scene/" + sceneName;
}

}  // namespace

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        LoadSceneSyn(sceneName, nextState);
    } else {
        CoDelegator::StartRoutine(LoadSceneAsyn(sceneName, nextState), "LoadSceneAsyn");
    }
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
    engine::LoadSceneTemplate(ScenePath(sceneName));
    GameStateMgr::Instance().SwitchState(nextState);
}

engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
    // The load runs in two steps a frame apart, reading the file and then making the objects, so the
    // loading screen sees progress as it would from a real background load.
    const std::string path = ScenePath(sceneName);
    float progress = 0.0f;
    while (progress < 1.0f) {
        Send::SendMsg(SendType::LoadingProgress, progress);
        co_await engine::NextFrame{};
        if (progress == 0.0f) {
            engine::Resources::LoadTemplate(path);
            progress = 0.9f;
        } else {
            engine::LoadSceneTemplate(path);
            progress = 1.0f;
        }
    }
    GameStateMgr::Instance().SwitchState(nextState);
}
