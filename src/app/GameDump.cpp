/*
 * Gathers a snapshot of the running game as one JSON object and writes it to a file on request.
 * GameDumpJson walks the open windows for their visible buttons and texts, then adds progress,
 * settings and the sections built by the other dump helpers. Progress comes from the live managers
 * once the factories exist and from the save before that; both sources use the same keys for the
 * values they share. WriteGameDump only adds the file handling around it.
 */
#include "app/GameDump.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDumpComfort.h"
#include "app/GameDumpHud.h"
#include "app/GameDumpScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/SettingsMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/SaveKeys.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowMgr.h"

namespace app {

namespace {

// The player's progress as the save holds it: the model writes every change the moment it happens (the
// factory pools at collection and at every save step).
void AddSavedProgress(nlohmann::json& dump) {
    // The second argument is the key to read: single values use their pattern as it stands, while
    // the reads per factory and per floor below build theirs from ids.
    dump["gold"] = LocalSave::ReadAmount(SaveKeys::Gold, SaveKeys::Gold.pattern);
    dump["diamonds"] = LocalSave::ReadAmount(SaveKeys::Diamond, SaveKeys::Diamond.pattern);
    dump["world"] = LocalSave::ReadInt(SaveKeys::CurWorldID, SaveKeys::CurWorldID.pattern);
    dump["factory"] = LocalSave::ReadInt(SaveKeys::CurFactoryID, SaveKeys::CurFactoryID.pattern);
    // Collects the floors under their factory while cacheMap is walked once; being an ordered map,
    // it also puts the factories out in ascending id.
    std::map<int, nlohmann::json> factories;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        nlohmann::json& factory = factories[floor->Factory];
        // operator[] creates a null entry for a factory not met before, so null marks its first
        // floor and the id and pool are set once. Floors belonging to factories 1, 1 and 2 give
        // two entries, with two levels and one.
        if (factory.is_null()) {
            factory["id"] = floor->Factory;
            factory["pool"] =
                LocalSave::ReadAmount(SaveKeys::FactoryCoin, FactoryInfo::CoinKey(floor->Factory));
            factory["floors"] = nlohmann::json::array();
        }
        factory["floors"].push_back(
            LocalSave::ReadInt(SaveKeys::FloorLevel, FloorInfo::LevelKey(floor->Factory, id)));
    }
    nlohmann::json list = nlohmann::json::array();
    for (auto& [id, factory] : factories)
        list.push_back(std::move(factory));
    dump["factories"] = std::move(list);
}

// The running economy, once start-up has built it: pools include the coins not saved yet.
void AddLiveProgress(nlohmann::json& dump) {
    // The first four keys and "factories" match AddSavedProgress in name and shape, so a reader
    // handles both alike; the other keys written here have no counterpart there.
    const FactoryMgr& factories = FactoryMgr::Instance();
    dump["gold"] = CurrencyMgr::Instance().Gold();
    dump["diamonds"] = CurrencyMgr::Instance().Diamond();
    dump["world"] = factories.CurWorldID();
    dump["factory"] = factories.CurFactoryID();
    dump["secondIncome"] = factories.secondIncome;
    dump["autoCollect"] = factories.autoCollect;
    dump["speedBoost"] = factories.boostOpen;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, factory] : factories.factoryDic) {
        nlohmann::json floors = nlohmann::json::array();
        for (const auto& [floorID, floor] : factory->floorDic)
            floors.push_back(floor->Lv());
        list.push_back({{"id", id}, {"pool", factory->Coin()}, {"floors", std::move(floors)}});
    }
    dump["factories"] = std::move(list);

    // Boosts with their end stamps, the mission board and the other rewards around production.
    const BoostMgr& boosts = BoostMgr::Instance();
    dump["boostMul"] = boosts.totalMul;
    nlohmann::json running = nlohmann::json::array();
    for (const auto& timer : boosts.timerList) {
        // Timers that are not in use stay in timerList, so they are filtered out here; an empty
        // "boosts" array means that none is running.
        if (timer->inUse) running.push_back({{"kind", EnumName(timer->type)}, {"ends", timer->TotalTime()}});
    }
    dump["boosts"] = std::move(running);
    nlohmann::json board = nlohmann::json::array();
    for (const auto& slot : MissionMgr::Instance().curMissionList) {
        board.push_back({{"type", EnumName(slot->MissionType())},
                         {"id", slot->DataID()},
                         {"value", slot->CurValue()},
                         {"target", slot->TargetValue()},
                         {"reward", slot->Reward()},
                         {"text", slot->GetFilledDesc()}});
    }
    dump["missions"] = std::move(board);
    dump["offlineDate"] = OfflineMgr::Instance().OfflineDate();
    dump["signDay"] = SignMgr::Instance().SignDay();
}

// Where a control lies on the interface's canvas, as [left, bottom, right, top] in design pixels.
nlohmann::json ScreenRect(const engine::RectTransform& rect) {
    // Starting from the first corner and widening over all of them keeps left at or below right
    // and bottom at or below top, even when the control is rotated or mirrored.
    const auto corners = rect.GetWorldCorners();
    float box[4] = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const glm::vec3& c : corners) {
        box[0] = std::min(box[0], c.x);
        box[1] = std::min(box[1], c.y);
        box[2] = std::max(box[2], c.x);
        box[3] = std::max(box[3], c.y);
    }
    nlohmann::json out = nlohmann::json::array();
    // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3. The value is widened to
    // double first so that it prints as 12.3 and not with the digits of a float's rounding error.
    for (float v : box)
        out.push_back(std::round(static_cast<double>(v) * 10.0) / 10.0);
    return out;
}

}  // namespace

nlohmann::json GameDumpJson() {
    nlohmann::json dump;
    dump["frame"] = engine::Time::frameCount();
    dump["time"] = engine::Time::time();
    dump["gameState"] = EnumName(GameStateMgr::Instance().curState);
    dump["battleState"] = EnumName(BattleMgr::Instance().state);

    nlohmann::json windows = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::array();
    WindowMgr& manager = WindowMgr::Instance();
    for (const std::string& name : manager.openList) {
        windows.push_back(name);
        // The name is listed before the lookup, so a window that GetWindow does not find still
        // appears in "windows", only without buttons or texts.
        BaseWindow* window = manager.GetWindow(name);
        if (window == nullptr) continue;
        std::vector<engine::Button*> found;
        window->gameObject().GetComponentsInChildren(found);
        for (engine::Button* button : found) {
            // Hidden or disabled buttons are left out, while a visible one that cannot be pressed
            // stays in with "interactable" false.
            if (!button->isActiveAndEnabled()) continue;
            nlohmann::json entry = {{"window", name},
                                    {"path", button->gameObject().Path()},
                                    {"interactable", button->interactable()}};
            // "rect" is missing, not null, for a control without a RectTransform, so readers must
            // test for the key.
            if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
                entry["rect"] = ScreenRect(*rect);
            buttons.push_back(std::move(entry));
        }
        // What the window says, without colour tags: what a player reads on it.
        std::vector<engine::Text*> labels;
        window->gameObject().GetComponentsInChildren(labels);
        for (engine::Text* label : labels) {
            if (!label->isActiveAndEnabled()) continue;
            nlohmann::json entry = {
                {"window", name}, {"path", label->gameObject().Path()}, {"text", label->plainText()}};
            if (const auto* rect = label->gameObject().GetComponent<engine::RectTransform>())
                entry["rect"] = ScreenRect(*rect);
            texts.push_back(std::move(entry));
        }
    }
    // Works on the same array as the window buttons, so it has to run before the move into dump
    // below, which empties buttons.
    AddSceneButtons(buttons);
    // HasInstance is asked first, so Instance is reached only when a FactoryMgr exists. An
    // existing one with no factories yet also falls back to the save, which avoids reporting an
    // empty list before start-up has filled it.
    if (FactoryMgr::HasInstance() && !FactoryMgr::Instance().factoryDic.empty()) {
        AddLiveProgress(dump);
    } else {
        AddSavedProgress(dump);
    }
    dump["windows"] = std::move(windows);
    dump["buttons"] = std::move(buttons);
    dump["texts"] = std::move(texts);
    dump["hud"] = HudDumpJson();
    const SettingsMgr& settings = SettingsMgr::Instance();
    dump["settings"] = {{"music", settings.OpenMusic()},
                        {"sound", settings.OpenSound()},
                        {"vibrate", settings.OpenVirate()},
                        {"frameRate", static_cast<int>(settings.GetFrameRate())}};
    dump["scene"] = SceneDumpJson();
    AddStatsDump(dump);
    AddAwayDump(dump);
    AddFocusDump(dump);
    return dump;
}

bool WriteGameDump(const std::string& file, std::string& error) {
    // Opened before the dump is built, so a path that cannot be written fails without gathering
    // anything. Existing contents are dropped at this point, and missing folders are not created.
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "cannot write \"" + file + "\"";
        return false;
    }
    out << GameDumpJson().dump(2) << '\n';
    if (!out) {
        error = "cannot write \"" + file + "\"";
        return false;
    }
    return true;
}

}  // namespace app
