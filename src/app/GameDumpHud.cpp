/*
 * Builds a JSON picture of the main window and the currency bar from the windows WindowMgr already
 * holds. Windows are looked up by name and never made here, so taking a dump does not change what
 * is open. Small helpers turn null controls and texts into false and empty strings, which keeps
 * those keys present whatever the window has wired up.
 */
#include "app/GameDumpHud.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEO.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/FlyRewardProxy.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/hud/TopDataWindow.h"

namespace app {

namespace {

// Asks for the state in the hierarchy, so a control that is itself active under a hidden parent
// counts as not shown.
bool Shown(const engine::Component* control) {
    return control != nullptr && control->gameObject().activeInHierarchy();
}

std::string TextOf(const engine::Text* text) {
    return text != nullptr ? text->plainText() : std::string();
}

// Gives nullptr both when no window of that name is in allList and when the one found is not a T.
template <class T>
T* MadeWindow(std::string_view name) {
    const auto& made = WindowMgr::Instance().allList;
    const auto found = made.find(name);
    return found != made.end() ? dynamic_cast<T*>(found->second) : nullptr;
}

// Only x and y of the position are written; z is dropped.
nlohmann::json FlyRewardJson(const FlyRewardProxy& fly) {
    const glm::vec3 pos = fly.Position();
    return {{"shown", fly.gameObject().activeInHierarchy()},
            {"inFly", fly.inFly},
            {"leaving", fly.isRecycle},
            {"type", EnumName(fly.curRewardType)},
            {"reward", fly.reward},
            {"position", {pos.x, pos.y}}};
}

}  // namespace

nlohmann::json HudDumpJson() {
    const MainWindow* main = MadeWindow<MainWindow>("MainWindow");
    if (main == nullptr) return nullptr;
    nlohmann::json hud;
    hud["open"] = main->hasOpen;
    // Each row ties the name in the dump to the control's pointer, so another button needs just
    // one more row.
    const std::pair<const char*, const engine::Component*> controls[] = {
        {"btnNext", main->btnNext},         {"btnPre", main->btnPre},
        {"btnPortal", main->btnPortal},     {"btnNewFloor", main->btnNewFloor},
        {"btnShop", main->btnShop},         {"btnSpin", main->btnSpin},
        {"btnCollect", main->btnCollect},   {"btnMission", main->btnMission},
        {"btnMultiple", main->btnMultiple}, {"btnSetting", main->btnSetting},
        {"btnSign", main->btnSign},
    };
    nlohmann::json shown;
    for (const auto& [name, control] : controls)
        shown[name] = Shown(control);
    // These two are game objects and not components, so they are tested directly instead of
    // through Shown.
    shown["missionTip"] = main->missionTip != nullptr && main->missionTip->activeInHierarchy();
    shown["firstFloorHint"] = main->firstFloorHint != nullptr && main->firstFloorHint->activeInHierarchy();
    hud["shown"] = std::move(shown);
    hud["coin"] = TextOf(main->txtCoin);
    hud["multiple"] = TextOf(main->txtMultiple);
    // This is the tip's text; the "missionTip" under "shown" is whether it can be seen.
    hud["missionTip"] = TextOf(main->txtMissionTip);
    nlohmann::json ceos = nlohmann::json::array();
    // Both limits are needed: with ceoCount 3 and five views only the first three are read, and a
    // count above the list's size cannot run past its end.
    for (int i = 0; i < main->ceoPanel.ceoCount && i < static_cast<int>(main->ceoPanel.viewList.size());
         ++i) {
        const CEOPanelBtnView& row = *main->ceoPanel.viewList[static_cast<size_t>(i)];
        if (row.info != nullptr) ceos.push_back(row.info->refCEO.Icon);
    }
    hud["ceoRows"] = std::move(ceos);
    nlohmann::json timers = nlohmann::json::object();
    for (const auto& view : main->timePanel.viewList) {
        // Timers are keyed by the name of their type, and a hidden one has no key at all.
        if (view->isShow) timers[EnumName(view->type)] = TextOf(view->txtTime);
    }
    hud["timers"] = std::move(timers);
    hud["flyReward"] = main->flyReward != nullptr ? FlyRewardJson(*main->flyReward) : nlohmann::json(nullptr);
    // Without a currency bar "gold", "diamonds" and "topClose" are left out, while the rest of the
    // HUD is still returned.
    if (const TopDataWindow* top = MadeWindow<TopDataWindow>("TopDataWindow")) {
        hud["gold"] = TextOf(top->txtCurrency);
        hud["diamonds"] = TextOf(top->txtDiamond);
        hud["topClose"] = Shown(top->btnClose);
    }
    return hud;
}

}  // namespace app
