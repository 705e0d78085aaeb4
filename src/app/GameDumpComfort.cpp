/*
 * Adds the "notation", comfort settings, "stats", "away" and "focus" keys to a dump object the
 * caller passes in. The three functions do not depend on each other: each reads live managers or
 * the active scene and writes only its own keys. What is missing shows in two ways: settings,
 * statistics and the away report are left out when their manager does not exist, while the focus
 * is written as null.
 */
#include "app/GameDumpComfort.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SettingsMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/StatsMgr.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/input/KeyboardNav.h"
#include "game/ui/views/StatsChart.h"
#include "game/ui/windows/StatsWindow.h"

namespace app {

// The notation is written before the first early return, so it is there even when neither settings
// nor statistics exist. The statistics are gathered in a local object and attached at the end.
void AddStatsDump(nlohmann::json& dump) {
    dump["notation"] = std::string(AcNumMgr::NotationName(AcNumMgr::Instance().Notation()));
    if (SettingsMgr::HasInstance()) {
        dump["reducedMotion"] = SettingsMgr::Instance().ReducedMotion();
        dump["largerText"] = SettingsMgr::Instance().LargerText();
    }
    if (!StatsMgr::HasInstance()) return;
    const StatsMgr& stats = StatsMgr::Instance();
    nlohmann::json out;
    out["goldEarned"] = stats.GoldEarned();
    out["goldSpent"] = stats.GoldSpent();
    out["diamondsEarned"] = stats.DiamondEarned();
    out["diamondsSpent"] = stats.DiamondSpent();
    out["floorsBuilt"] = stats.FloorsBuilt();
    out["levelsBought"] = stats.LevelsBought();
    out["ceos"] = CEOMgr::HasInstance() ? CEOMgr::Instance().HireCount() : 0;
    out["playMinutes"] = stats.PlayMinutes();
    out["sessions"] = stats.Sessions();
    out["adsWatched"] = stats.AdsWatched();
    out["bestIncome"] = stats.BestIncome();
    nlohmann::json breakdown = nlohmann::json::array();
    if (FactoryMgr::HasInstance()) {
        const FactoryMgr& factories = FactoryMgr::Instance();
        // Factories outside the current world are skipped, so the breakdown can hold fewer rows
        // than factoryDic.
        for (const auto& [id, factory] : factories.factoryDic) {
            if (!factories.InCurWorld(id)) continue;
            // A factory earning 30 a second against a manager figure of 120 gets a share of 0.25.
            // With nothing earned the share is 0, which avoids dividing by zero.
            const double share =
                factories.secondIncome > 0.0 ? factory->secondIncome / factories.secondIncome : 0.0;
            breakdown.push_back({{"factory", id}, {"income", factory->secondIncome}, {"share", share}});
        }
    }
    out["breakdown"] = std::move(breakdown);
    // Each sample becomes a bare array in the order minute, income, gold, so a reader must go by
    // position.
    nlohmann::json history = nlohmann::json::array();
    for (const StatSample& s : stats.History().Samples())
        history.push_back({s.minute, s.income, s.gold});
    out["history"] = std::move(history);
    WindowMgr& windows = WindowMgr::Instance();
    const bool open =
        std::find(windows.openList.begin(), windows.openList.end(), "StatsWindow") != windows.openList.end();
    // The window must be in the open list and also have an instance and a chart; otherwise "chart"
    // is left out.
    if (open && StatsWindow::Instance() != nullptr && StatsWindow::Instance()->Chart() != nullptr) {
        const StatsChart& chart = *StatsWindow::Instance()->Chart();
        out["chart"] = {{"spanMinutes", StatsWindow::Instance()->SpanMinutes()},
                        {"shownMinutes", chart.ShownMinutes()},
                        {"axis", chart.AxisLabels()},
                        {"time", chart.TimeLabels()},
                        {"income", chart.IncomeHeights()},
                        {"gold", chart.GoldHeights()},
                        {"segments", chart.SegmentCount()}};
    }
    dump["stats"] = std::move(out);
}

void AddAwayDump(nlohmann::json& dump) {
    if (!OfflineMgr::HasInstance()) return;
    const AwayReport& report = OfflineMgr::Instance().LastReport();
    // The three lists start as explicit arrays, so an empty one is dumped as [] and not as null.
    nlohmann::json shares = nlohmann::json::array();
    for (const AwayReport::Share& share : report.shares)
        shares.push_back({{"factory", share.factoryID}, {"amount", share.amount}});
    nlohmann::json boosts = nlohmann::json::array();
    for (const BoostType boost : report.boostsEnded)
        boosts.push_back(std::string(EnumName(boost)));
    nlohmann::json builds = nlohmann::json::array();
    for (const AwayReport::Build& build : report.buildsFinished)
        builds.push_back({{"factory", build.factoryID}, {"floor", build.position}});
    dump["away"] = {{"awaySeconds", report.awaySeconds}, {"countedSeconds", report.countedSeconds},
                    {"capSeconds", report.capSeconds},   {"ceoSeconds", report.ceoSeconds},
                    {"shares", std::move(shares)},       {"total", report.Total()},
                    {"boostsEnded", std::move(boosts)},  {"buildsFinished", std::move(builds)}};
}

// The key is set to null first, so each early return below still leaves "focus" in the dump.
void AddFocusDump(nlohmann::json& dump) {
    dump["focus"] = nullptr;
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) return;
    std::vector<KeyboardNav*> navs;
    scene->FindObjectsOfType(navs);
    if (navs.empty()) return;
    // Only the first navigator found is asked; when it has no focused button the null stays.
    if (const engine::Button* focused = navs.front()->Focused()) dump["focus"] = focused->gameObject().Path();
}

}  // namespace app
