#pragma once

// The running game on the real assets with a clock that moves only with the frames, for tests of its
// windows: start on a seeded save, play frames, drive it with script lines and read what the dump lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDump.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/Singleton.h"
#include "game/model/InterfaceHooks.h"
#include "game/refdata/RefDataMgr.h"
#include "game/ui/core/WindowMgr.h"
#include "unit/game/model/DeclaredKeysStore.h"

namespace app_test {

constexpr float kDt = 0.1f;
constexpr int64_t kStart = 1'700'000'000;

class GameWindowsTest : public ::testing::Test {
protected:
    GameWindowsTest() : installed(clock) {
        engine::Time::Reset();
        clock.SetSeconds(static_cast<double>(kStart));
    }
    ~GameWindowsTest() override {
        session.reset();
        RefDataMgr::ClearAll();
        SingletonRegistry::ResetAll();
        InterfaceHooks::Reset();
    }

    // Starts the game on the save as the test has seeded it, and plays through loading.
    void Start() {
        app::SessionOptions options;
        options.firstScene = "Scene/Main";
        session = std::make_unique<app::GameSession>(declared, options);
        ASSERT_TRUE(session->started());
        Run(3.5f);
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceSeconds(kDt);
            session->Step(kDt);
        }
    }
    void Script(const std::string& text) {
        std::string error;
        auto script = app::ParseScript(text, error);
        ASSERT_TRUE(script) << error;
        app::ScriptRunner runner(*session, kDt);
        ASSERT_TRUE(runner.Run(*script, error)) << error;
    }
    static bool IsOpen(const std::string& name) {
        const auto& open = WindowMgr::Instance().openList;
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    // The texts the dump lists for a window, in tree order.
    static std::vector<std::string> Texts(const std::string& window) {
        std::vector<std::string> texts;
        const nlohmann::json dump = app::GameDumpJson();
        for (const nlohmann::json& entry : dump["texts"]) {
            if (entry["window"] == window) texts.push_back(entry["text"]);
        }
        return texts;
    }
    static bool Shows(const std::string& window, const std::string& text) {
        const std::vector<std::string> texts = Texts(window);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A producing first floor, and the last departure `secondsAgo` before the start.
    void SeedAbsence(int64_t secondsAgo) {
        store.SetInt(SaveKeys::FloorLevel.Key(1, 1), 1);
        store.SetString(SaveKeys::OfflineDate.pattern, std::to_string(kStart - secondsAgo));
    }

    engine::FakeClock clock;
    engine::ScopedClock installed;
    engine::MemoryKeyValueStore store;
    // The game writes through this: a key without a declaration fails the test.
    DeclaredKeysStore declared{store};
    std::unique_ptr<app::GameSession> session;
};

}  // namespace app_test
