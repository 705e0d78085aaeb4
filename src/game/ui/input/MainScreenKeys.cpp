/*
 * Turns the keys pressed in this frame into main-screen actions by walking kBindings, the same
 * table the help text is built from. Handle passes a pressed binding to Act, which clicks the
 * control at the binding's path when it has one and otherwise chooses the camera, floor upgrade or
 * statistics action by key name. MoveCamera, UpgradeFloorInView and Press return false when an
 * object they need is missing or not ready, and Handle combines the results for its caller.
 */
#include "game/ui/input/MainScreenKeys.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/foundation/Util.h"
#include "game/model/FloorInfo.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/MainWindow.h"

namespace MainScreenKeys {
namespace {

// Moves the camera's aim by `floors` floor heights, or to an end for a large number.
bool MoveCamera(float floors) {
    if (!CameraCtrl::HasInstance()) return false;
    CameraCtrl& camera = CameraCtrl::Instance();
    if (!camera.isInit || !camera.CanCtrl()) return false;
    // std::clamp needs a lower bound that is not above the upper one, so top falls back to
    // defaultPos.y when highest lies below it.
    const float top = std::max(camera.defaultPos.y, camera.highest);
    camera.targetPos.y =
        std::clamp(camera.targetPos.y + floors * camera.perFloorHeight, camera.defaultPos.y, top);
    // Counts as done even when the aim already stood at a bound and did not change.
    return true;
}

// The built floor the camera aims at (its place counted from the ground), upgraded as its button would.
bool UpgradeFloorInView() {
    if (!CameraCtrl::HasInstance() || !FactoryCtrl::HasInstance()) return false;
    const CameraCtrl& camera = CameraCtrl::Instance();
    FactoryView* view = FactoryCtrl::Instance().CurView();
    if (view == nullptr) return false;
    // Rounds the aim to the nearest floor, counting from 1: an aim 2.4 floor heights above
    // defaultPos.y gives 1 + 2 = place 3.
    const int place =
        1 + static_cast<int>(std::lround((camera.targetPos.y - camera.defaultPos.y) / camera.perFloorHeight));
    FloorUI* best = nullptr;
    // With place 3 and built floors at 1, 2 and 5, the loop settles on 2. Starting from 0 also
    // leaves out a Position below 1.
    int bestPlace = 0;
    for (const auto& [id, floor] : view->floorViews) {
        if (floor == nullptr || floor->floorInfo == nullptr || floor->floorUI == nullptr) continue;
        if (floor->floorInfo->Lv() <= 0) continue;
        const int at = floor->floorInfo->Position();
        // The floor at the aim, else the highest built one below it.
        if (at <= place && at > bestPlace) {
            best = floor->floorUI;
            bestPlace = at;
        }
    }
    if (best == nullptr) return false;
    best->OnUpgradeClick();
    return true;
}

bool Press(std::string_view path) {
    MainWindow* main = MainWindow::Instance();
    if (main == nullptr) return false;
    engine::Button* button = Util::GetChildControl<engine::Button>(main, path);
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
        return false;
    button->Click();
    return true;
}

bool Act(const Binding& binding) {
    if (!binding.path.empty()) return Press(binding.path);
    if (binding.key == "u") return UpgradeFloorInView();
    if (binding.key == "up") return MoveCamera(1.0f);
    if (binding.key == "down") return MoveCamera(-1.0f);
    if (binding.key == "pageup") return MoveCamera(1000.0f);
    if (binding.key == "pagedown") return MoveCamera(-1000.0f);
    if (binding.key == "i") {
        WindowMgr::Instance().OpenWindow("StatsWindow");
        return true;
    }
    return false;  // handled elsewhere: the flying reward's call, the help, the back key
}

}  // namespace

bool Handle() {
    bool done = false;
    for (const Binding& binding : kBindings) {
        // Act stands to the left of || so that a second key pressed in the same frame still acts
        // once done is true.
        if (engine::Input::GetKeyDown(binding.key)) done = Act(binding) || done;
    }
    return done;
}

std::string HelpColumn(bool keys) {
    std::string out;
    for (const Binding& binding : kBindings)
        out += std::string(keys ? binding.label : binding.what) + "\n";
    // Both variants add two lines, which keeps the two columns level with each other.
    out += keys ? "Tab / arrows\nEnter / Space" : "Move the focus in a window\nPress the focused control";
    return out;
}

}  // namespace MainScreenKeys
