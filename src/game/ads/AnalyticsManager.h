#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "game/foundation/Singleton.h"

class JsonlAnalyticsClient;

namespace VelkGames::Bundles::Internal {

struct SDKBundleSettings;

// Starts the analytics client and installs it as the game's analytics sink; also the bundle's level tracking.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    ~AnalyticsManager();

    // Where the events go; empty (the default) means DefaultStateDir()/analytics.jsonl. Takes effect at
    // the next Initialize.
    static void SetFilePath(std::filesystem::path path);
    static std::filesystem::path FilePath();

    // Opens a session for the stored user id with the settings' keys. A second call starts a new client.
    void Initialize(const SDKBundleSettings& settings, bool consent);
    bool IsInitialized() const { return m_client != nullptr; }
    // The game came back from the background.
    void OnApplicationResume();
    JsonlAnalyticsClient* client() const { return m_client.get(); }

    // Level tracking; each keeps its counters and sends its event.
    void TrackAppLaunch();
    void TrackGameStarted(std::string_view level);
    void TrackGameFinished(std::string_view level, bool success, float score);
    void TrackCustomEvent(std::string_view eventId, std::optional<double> value);
    void TrackInterstitialShown();
    void TrackRewardedShown();

private:
    friend class Singleton<AnalyticsManager>;
    AnalyticsManager();
    void Uninstall();

    std::unique_ptr<JsonlAnalyticsClient> m_client;
};

}  // namespace VelkGames::Bundles::Internal
