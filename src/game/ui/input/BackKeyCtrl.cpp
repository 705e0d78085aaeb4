/*
 * Turns a press of the back key into one action on the window stack. OnBack walks the windows from
 * OpenTopFirst, skips tips and the main screen's frame, and lets the first remaining window
 * decide; nothing beneath that window is tried. If none remains, the settings open over the main
 * screen.
 */
#include "game/ui/input/BackKeyCtrl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/AdOverlay.h"
#include "game/ui/windows/SettingWindow.h"

namespace {

// The main screen's frame: under every other window, and never closed by the key.
bool IsMainScreen(std::string_view name) {
    return name == "MainWindow" || name == "TopDataWindow";
}

// The window's visible close button: the first active one named btnClose.
engine::Button* CloseButton(const BaseWindow& window) {
    std::vector<engine::Button*> buttons;
    window.gameObject().GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
        if (button->gameObject().name() == BackKeyCtrl::kCloseButtonName && button->isActiveAndEnabled()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

void BackKeyCtrl::Update() {
    if (engine::Input::GetKeyDown(kKey)) OnBack();
}

std::vector<BaseWindow*> BackKeyCtrl::OpenTopFirst() {
    WindowMgr& manager = WindowMgr::Instance();
    std::vector<BaseWindow*> open;
    for (const std::string& name : manager.openList) {
        BaseWindow* window = manager.GetWindow(name);
        // A name in openList counts only if its window exists and is marked open.
        if (window != nullptr && window->hasOpen) open.push_back(window);
    }
    std::reverse(open.begin(), open.end());
    // The sort must be stable to keep the reversed opening order within one canvas. Opening A
    // (type 1), B (type 2), C (type 1) reverses to C, B, A and sorts to B, C, A.
    std::stable_sort(open.begin(), open.end(), [](BaseWindow* a, BaseWindow* b) {
        return static_cast<int>(a->windowInfo().windowType) > static_cast<int>(b->windowInfo().windowType);
    });
    return open;
}

bool BackKeyCtrl::OnBack() {
    // A full-screen ad covers everything; it has its own close control.
    if (AdOverlay::HasInstance() && AdOverlay::Instance().shown()) return false;
    WindowMgr& manager = WindowMgr::Instance();
    for (BaseWindow* window : OpenTopFirst()) {
        const std::string& name = window->windowName();
        if (IsMainScreen(name)) continue;
        if (window->windowInfo().windowType == WindowType::Tips) continue;
        if (engine::Button* close = CloseButton(*window)) {
            // A disabled close button still uses up the key, so the window beneath does not react
            // in its place.
            if (close->interactable()) close->onClick.Invoke();
            return true;
        }
        // Without a close button, a window that closes on a click outside it closes on the key as
        // well.
        if (window->windowInfo().closeOnEmpty) {
            window->CloseWindow();
            return true;
        }
        return false;
    }
    const bool mainScreen =
        std::find(manager.openList.begin(), manager.openList.end(), "MainWindow") != manager.openList.end();
    // Settings need MainWindow itself in the list; TopDataWindow alone is not enough.
    if (!mainScreen) return false;
    manager.OpenWindow<SettingWindow>();
    return true;
}
