/*
 * Owns the client that writes analytics events and routes the bundle's tracking calls. Initialize
 * builds a client from the stored user id and a new session id, then installs it as the sink
 * behind Analytics::Current(). Tracking calls update the persisted counters through
 * AnalyticsStorageHelper and send events through Analytics::Current() rather than m_client, so
 * they reach whichever sink is installed at that moment.
 */
#include "game/ads/AnalyticsManager.h"

#include <string>
#include <utility>

#include "engine/data/SavePath.h"
#include "game/ads/AnalyticsStorageHelper.h"
#include "game/ads/Guid.h"
#include "game/ads/JsonlAnalyticsClient.h"
#include "game/ads/SDKBundleSettings.h"
#include "game/ads/VelkLog.h"
#include "game/foundation/Analytics.h"

namespace VelkGames::Bundles::Internal {
namespace {

constexpr std::string_view kTag = "AnalyticsManager";

// A function-local static, so SetFilePath can store a path before the singleton exists.
std::filesystem::path& PathOverride() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

AnalyticsManager::AnalyticsManager() = default;

AnalyticsManager::~AnalyticsManager() {
    Uninstall();
}

void AnalyticsManager::SetFilePath(std::filesystem::path path) {
    PathOverride() = std::move(path);
}

std::filesystem::path AnalyticsManager::FilePath() {
    if (!PathOverride().empty()) return PathOverride();
    return engine::DefaultStateDir() / "analytics.jsonl";
}

void AnalyticsManager::Initialize(const SDKBundleSettings& settings, bool consent) {
    // The previous client is withdrawn and destroyed first, which closes its file before the new
    // session starts.
    Uninstall();
    m_client =
        std::make_unique<JsonlAnalyticsClient>(FilePath(), AnalyticsStorageHelper::UserId(), NewGuidText());
    m_client->SetKeys(settings.GameKey(), settings.SecretKey());
    // Consent has to be set before the "start" event below: a new client begins with consent
    // granted, so the event would otherwise be written even when consent is false.
    m_client->SetConsent(consent);
    Analytics::Install(m_client.get());
    m_client->SessionEvent("start");
    // This platform has no social SDK to start; its app id is only carried in the settings.
    VelkLog::Log(kTag,
                 consent ? "Analytics initialized with consent" : "Analytics initialized without consent");
    if (!m_client->HasKeys()) VelkLog::Log(kTag, "No analytics keys configured; events stay on this device");
}

void AnalyticsManager::OnApplicationResume() {
    if (m_client) m_client->SessionEvent("resume");
}

void AnalyticsManager::TrackAppLaunch() {
    const int count = AnalyticsStorageHelper::IncrementAppLaunchCount();
    Analytics::Current().DesignEvent("AppLaunch", count);
}

void AnalyticsManager::TrackGameStarted(std::string_view level) {
    AnalyticsStorageHelper::IncrementGameCount();
    AnalyticsStorageHelper::SetLevel(level);
    Analytics::Current().ProgressionEvent(AnalyticsProgressionStatus::Start, level);
}

void AnalyticsManager::TrackGameFinished(std::string_view level, bool success, float score) {
    // Only a success raises this counter, but the score is reported either way, so a failed level
    // can still set the high score.
    if (success) AnalyticsStorageHelper::IncrementSuccessfulGameCount();
    AnalyticsStorageHelper::ReportScore(score);
    Analytics::Current().ProgressionEvent(
        success ? AnalyticsProgressionStatus::Complete : AnalyticsProgressionStatus::Fail, level, score);
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventId, std::optional<double> value) {
    if (value) {
        Analytics::Current().DesignEvent(eventId, *value);
    } else {
        Analytics::Current().DesignEvent(eventId);
    }
}

void AnalyticsManager::TrackInterstitialShown() {
    AnalyticsStorageHelper::IncrementFSShownCount();
}

void AnalyticsManager::TrackRewardedShown() {
    AnalyticsStorageHelper::IncrementRVShownCount();
}

void AnalyticsManager::Uninstall() {
    // Another sink may have been installed since, and that one is left in place. Our own must be
    // withdrawn before the reset, or Analytics would keep a pointer to a destroyed client.
    if (m_client && &Analytics::Current() == m_client.get()) Analytics::Install(nullptr);
    m_client.reset();
}

}  // namespace VelkGames::Bundles::Internal
