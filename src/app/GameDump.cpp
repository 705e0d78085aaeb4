#include "app/GameDump.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

namespace app {

nlohmann::json GameDumpJson(GameSession& session) {
    (void)session;
    nlohmann::json dump;
    dump["frame"] = engine::Time::frameCount();
    dump["time"] = engine::Time::time();
    dump["gameState"] = EnumName(GameStateMgr::Instance().curState);
    dump["battleState"] = EnumName(BattleMgr::Instance().state);

    nlohmann::json windows = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    WindowMgr& manager = WindowMgr::Instance();
    for (const std::string& name : manager.openList) {
        windows.push_back(name);
        BaseWindow* window = manager.GetWindow(name);
        if (window == nullptr) continue;
        std::vector<engine::Button*> found;
        window->gameObject().GetComponentsInChildren(found);
        for (engine::Button* button : found) {
            if (!button->isActiveAndEnabled()) continue;
            buttons.push_back({{"window", name},
                               {"path", button->gameObject().Path()},
                               {"interactable", button->interactable()}});
        }
    }
    dump["windows"] = std::move(windows);
    dump["buttons"] = std::move(buttons);
    return dump;
}

bool WriteGameDump(GameSession& session, const std::string& file, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "cannot write \"" + file + "\"";
        return false;
    }
    out << GameDumpJson(session).dump(2) << '\n';
    if (!out) {
        error = "cannot write \"" + file + "\"";
        return false;
    }
    return true;
}

}  // namespace app
