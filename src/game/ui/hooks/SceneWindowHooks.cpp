/*
 * Fills the scene's hook slots with functions that reach the windows and the system canvas. Each
 * one looks up the manager, window or root when it is called, so installing does not need the
 * interface root to exist yet.
 */
#include "game/ui/hooks/SceneWindowHooks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/scene/SceneHooks.h"
#include "game/ui/core/UIRootTwoD.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/windows/NewProductWindow.h"

namespace {

constexpr float kIconUnitPixels = 100.0f;

}  // namespace

void InstallSceneWindowHooks() {
    SceneHooks& hooks = SceneHooks::Installed();
    hooks.openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
    hooks.closeWindow = [](std::string_view name) { WindowMgr::Instance().CloseWindow(name); };
    hooks.showNewProduct = [](int productType, int productID, int floorID) {
        // No window means the announcement is skipped without an error to the scene.
        if (NewProductWindow* window = NewProductWindow::Instance()) {
            window->ShowWindow(static_cast<ProductType>(productType), productID, floorID);
        }
    };
    hooks.openWindowCount = [] { return static_cast<int>(WindowMgr::Instance().openList.size()); };
    // The canvas measures in screen pixels: a unit of the reward layer is a hundred design pixels.
    hooks.iconUnit = [] {
        UIRootTwoD* root = UIRootTwoD::Instance();
        const engine::Canvas* canvas =
            root && root->systemCanvas ? root->systemCanvas->GetComponent<engine::Canvas>() : nullptr;
        // At a scale factor of 1.5 a unit is 100 * 1.5 = 150 screen pixels; without a root, a
        // system canvas or its Canvas component it is 1.
        return canvas ? kIconUnitPixels * canvas->scaleFactor() : 1.0f;
    };
    hooks.systemCanvas = []() -> engine::Transform* {
        UIRootTwoD* root = UIRootTwoD::Instance();
        return root && root->systemCanvas ? &root->systemCanvas->transform() : nullptr;
    };
}
