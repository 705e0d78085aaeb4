#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <utility>
#include <vector>
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/SDKBundle.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "unit/game/model/DeclaredKeysStore.h"

namespace ads_test {

namespace bundle = VelkGames::Bundles::Internal;

using TempDir = test_support::TempDir;

// The game's asset folder (named lexically: the test data folder need not exist).
inline std::filesystem::path AssetDir() {
    return std::filesystem::path(STACKWORKS_TEST_DATA_DIR "/../../assets").lexically_normal();
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Sets an environment variable for the lifetime of this object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
};

// Settings JSON with ads on, test mode off and the given interstitial interval.
inline std::string SettingsJson(float interval = 0.0f, bool ads = true, bool testMode = false) {
    std::ostringstream out;
    out << R"({"enableAdmobAd": )" << (ads ? "true" : "false") << R"(, "enableTestmode": )"
        << (testMode ? "true" : "false") << R"(, "interstitialIntervalTime": )" << interval
        << R"(, "androidRewardUnitId": "live/rewarded", "androidInterUnitId": "live/interstitial",)"
        << R"( "androidBannerUnitId": "live/banner"})";
    return out.str();
}

// A scene with a memory save, a recording analytics sink and the ad layer on a simulated network whose
// loads and initialisation report at once and whose ads run for `showTime` seconds.
class AdsTestBed : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        LocalSave::SetStore(&declared);
        UseSettings(SettingsJson());
    }
    void TearDown() override {
        bundle::SDKBundle::SetTextSource(nullptr);
        bundle::SDKBundle::ClearSettings();
        bundle::AnalyticsManager::SetFilePath({});
        SingletonRegistry::ResetAll();
    }
    ~AdsTestBed() override { LocalSave::SetStore(nullptr); }

    void UseSettings(std::string json) {
        bundle::SDKBundle::ClearSettings();
        bundle::SDKBundle::SetTextSource(
            [json = std::move(json)](std::string_view) -> std::optional<std::string> { return json; });
    }

    SimulatedAdNetworkConfig FastConfig(float showTime = 0.0f) const {
        SimulatedAdNetworkConfig config;
        config.initDelay = 0.0f;
        config.loadDelay = 0.0f;
        config.showTime = showTime;
        config.interstitialCloseAfter = 0.0f;
        return config;
    }

    // Installs the network and starts the ads as the bundle does; one frame lets the first loads report.
    void StartAds(SimulatedAdNetworkConfig config) {
        auto owned = std::make_unique<SimulatedAdNetwork>(config);
        network = owned.get();
        bundle::AdsHandler::Instance().SetNetwork(std::move(owned));
        AdManager::Instance().Init();
        Tick(0.0f);
    }
    void StartAds() { StartAds(FastConfig()); }

    void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Tick(dt);
    }
    // Frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.25f) {
        for (float t = 0.0f; t < seconds; t += dt)
            scene.Tick(dt);
    }

    AdManager& ads() { return AdManager::Instance(); }
    bundle::AdsHandler& handler() { return bundle::AdsHandler::Instance(); }

    engine::MemoryKeyValueStore store;
    // The game writes through this: a key without a declaration fails the test.
    DeclaredKeysStore declared{store};
    engine::LogCapture log;
    AnalyticsRecorder analytics;
    ScopedAnalytics scopedAnalytics{analytics};
    engine::Scene scene;
    SimulatedAdNetwork* network = nullptr;
};

}  // namespace ads_test
