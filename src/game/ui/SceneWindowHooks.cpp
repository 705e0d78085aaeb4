/*
 * Connects the scene's hooks to the window manager and the interface root. The handlers capture
 * nothing and look both up at each call, so a root that is absent or has no canvas yields null.
 */
#include "game/ui/SceneWindowHooks.h"

#include "engine/core/GameObject.h"
#include "game/scene/SceneHooks.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

void InstallSceneWindowHooks() {
    SceneHooks& hooks = SceneHooks::Installed();
    hooks.openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
    hooks.closeWindow = [](std::string_view name) { WindowMgr::Instance().CloseWindow(name); };
    hooks.openWindowCount = [] { return static_cast<int>(WindowMgr::Instance().openList.size()); };
    hooks.systemCanvas = []() -> engine::Transform* {
        UIRootTwoD* root = UIRootTwoD::Instance();
        return root && root->systemCanvas ? &root->systemCanvas->transform() : nullptr;
    };
}
