#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VelkGames::Bundles::Internal {

// The bundle's settings asset "SDKBundle/Settings". The analytics keys are credentials: nothing prints,
// logs or writes them, and the asset in the repository leaves them empty (see the folder's README for the
// environment variables that supply them).
struct SDKBundleSettings {
    std::string androidGameKey;
    std::string androidSecretKey;
    std::string iosGameKey;
    std::string iosSecretKey;
    std::string socialAppId;

    bool enableAdmobAd = false;
    bool enableTestmode = false;
    float interstitialIntervalTime = 0.0f;

    std::string androidAppId;
    std::string androidRewardUnitId;
    std::string androidInterUnitId;
    std::string androidBannerUnitId;
    std::string iosAppId;
    std::string iosRewardUnitId;
    std::string iosInterUnitId;
    std::string iosBannerUnitId;

    std::string editorAdvertisingId;
    // The store page where players rate the game; empty means the game never opens one.
    std::string rateUrl;

    // Reads the asset's JSON text. Absent fields keep their defaults; a field of the wrong type is logged by
    // name and skipped. Text that is not a JSON object gives nullopt (logged without its contents, which may
    // hold keys).
    static std::optional<SDKBundleSettings> Parse(std::string_view jsonText);

    // The keys from the environment replace those of the asset when set and not empty.
    static constexpr const char* GAME_KEY_ENV = "STACKWORKS_ANALYTICS_GAME_KEY";
    static constexpr const char* SECRET_KEY_ENV = "STACKWORKS_ANALYTICS_SECRET_KEY";
    void ApplyEnvironment();

    // The keys of this platform (the Android set, as the accessors of the bundle use).
    const std::string& GameKey() const { return androidGameKey; }
    const std::string& SecretKey() const { return androidSecretKey; }
};

}  // namespace VelkGames::Bundles::Internal
