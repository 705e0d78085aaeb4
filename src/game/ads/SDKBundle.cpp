/*
 * Serves the bundle's settings and forwards its tracking calls to AnalyticsManager. Settings()
 * fetches the text from the installed source, parses it, applies the environment and caches the
 * result; the getters all go through it, so whichever runs first triggers the load. A source must
 * be set before that, or the getters return their fallbacks.
 */
#include "game/ads/SDKBundle.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "game/ads/AnalyticsManager.h"

namespace VelkGames::Bundles::Internal {
namespace {

SDKBundle::TextSource& Source() {
    static SDKBundle::TextSource source;
    return source;
}

std::unique_ptr<SDKBundleSettings>& Cached() {
    static std::unique_ptr<SDKBundleSettings> settings;
    return settings;
}

}  // namespace

// Settings already loaded stay in use after a change of source until ClearSettings is called.
void SDKBundle::SetTextSource(TextSource source) {
    Source() = std::move(source);
}

SDKBundle::TextSource SDKBundle::AssetFolderTextSource(std::filesystem::path root) {
    // The function owns its copy of root. With root "assets", the path "SDKBundle/Settings" opens
    // "assets/SDKBundle/Settings.json".
    return [root = std::move(root)](std::string_view logicalPath) -> std::optional<std::string> {
        std::filesystem::path file = root / std::filesystem::path(std::string(logicalPath) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // An empty file yields "" rather than nullopt, and SDKBundleSettings::Parse then rejects
        // it.
        text << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return std::move(text).str();
    };
}

const SDKBundleSettings* SDKBundle::Settings() {
    auto& cached = Cached();
    if (cached) return cached.get();
    // Calling an empty std::function would throw.
    if (!Source()) return nullptr;
    std::optional<std::string> text = Source()(SETTINGS_PATH);
    if (!text) return nullptr;
    std::optional<SDKBundleSettings> parsed = SDKBundleSettings::Parse(*text);
    if (!parsed) return nullptr;
    // Applied before caching, so the environment is read once per load; a later change shows only
    // after ClearSettings.
    parsed->ApplyEnvironment();
    cached = std::make_unique<SDKBundleSettings>(std::move(*parsed));
    return cached.get();
}

// Destroys the cached object, so pointers obtained earlier from Settings() dangle. The string
// getters return copies, which stay valid.
void SDKBundle::ClearSettings() {
    Cached().reset();
}

std::string SDKBundle::GetRateUrl() {
    const SDKBundleSettings* s = Settings();
    return s ? s->rateUrl : std::string();
}

float SDKBundle::GetInterIntervalTime() {
    const SDKBundleSettings* s = Settings();
    return s ? s->interstitialIntervalTime : 0.0f;
}

bool SDKBundle::IsEnableAdmob() {
    const SDKBundleSettings* s = Settings();
    return s && s->enableAdmobAd;
}

bool SDKBundle::IsEnableTestMode() {
    const SDKBundleSettings* s = Settings();
    return s && s->enableTestmode;
}

// The three unit id getters read the Android fields; the iOS ones are parsed but not used here.
std::string SDKBundle::GetRewardUnitID() {
    const SDKBundleSettings* s = Settings();
    return s ? s->androidRewardUnitId : std::string();
}

std::string SDKBundle::GetInterUnitID() {
    const SDKBundleSettings* s = Settings();
    return s ? s->androidInterUnitId : std::string();
}

std::string SDKBundle::GetBannerUnitID() {
    const SDKBundleSettings* s = Settings();
    return s ? s->androidBannerUnitId : std::string();
}

// Unlike the getters, the tracking calls do not load the settings.
void SDKBundle::TrackAppLaunch() {
    AnalyticsManager::Instance().TrackAppLaunch();
}

void SDKBundle::TrackGameStarted(std::string_view level) {
    AnalyticsManager::Instance().TrackGameStarted(level);
}

void SDKBundle::TrackGameFinished(std::string_view level, bool success, float score) {
    AnalyticsManager::Instance().TrackGameFinished(level, success, score);
}

void SDKBundle::TrackCustomEvent(std::string_view eventId, std::optional<double> value) {
    AnalyticsManager::Instance().TrackCustomEvent(eventId, value);
}

}  // namespace VelkGames::Bundles::Internal
