#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/SDKBundleSettings.h"

namespace VelkGames::Bundles::Internal {

// The bundle's static facade: its version, the settings (loaded on first use and kept) and their accessors.
class SDKBundle {
public:
    static constexpr std::string_view Version = "1.0.3";
    static constexpr std::string_view SETTINGS_PATH = "SDKBundle/Settings";

    // Reads a text resource by logical path; nullopt when there is none. Stands in for the resource
    // loader until the game has one.
    using TextSource = std::function<std::optional<std::string>(std::string_view logicalPath)>;
    // Until one is set, there are no settings.
    static void SetTextSource(TextSource source);
    // Reads "<root>/<logical path>.json".
    static TextSource AssetFolderTextSource(std::filesystem::path root);

    // The settings, or nullptr when the resource is missing or unreadable (tried again on the next call).
    static const SDKBundleSettings* Settings();
    // Forgets the loaded settings (tests, or after changing the text source).
    static void ClearSettings();

    // Answers from the settings; 0, false or "" without them.
    static float GetInterIntervalTime();
    static bool IsEnableAdmob();
    static bool IsEnableTestMode();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();
    // The rating page's address, "" when the settings name none.
    static std::string GetRateUrl();

    // The level tracking of the bundle (forwarded to AnalyticsManager); the game does not use it.
    static void TrackAppLaunch();
    static void TrackGameStarted(std::string_view level);
    static void TrackGameFinished(std::string_view level, bool success, float score);
    static void TrackCustomEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
};

}  // namespace VelkGames::Bundles::Internal
