#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/VelkLog.h"

namespace VelkGames::Bundles::Internal {

// Raised by the bundle's start-up when its object is misplaced: the one error the game raises rather than
// logs, because a game built that way is broken. Missing or damaged settings are logged and the bundle
// starts without ads.
class SDKBundleStartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The start-up behaviour of the publisher bundle, on a root object of the first scene. When created it
// starts the log, analytics and (when the settings enable them) ads.
class VelkSDKBundleBehaviour : public engine::Component {
public:
    static constexpr const char* NOT_AT_ROOT_ERROR = "VelkSDKBundle prefab HAS to be at the ROOT level!";
    static constexpr const char* NO_SETTINGS_ERROR = "Can't find VelkSDKBundle Settings file.";

    explicit VelkSDKBundleBehaviour(VelkLogLevel level = VelkLogLevel::DEBUG) : logLevel(level) {}
    ~VelkSDKBundleBehaviour() override;

    VelkLogLevel logLevel;

    static VelkSDKBundleBehaviour* Instance() { return s_instance; }

    // Logs and raises SDKBundleStartupError on a misplaced object.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    [[noreturn]] static void Fail(const char* message);

    static inline VelkSDKBundleBehaviour* s_instance = nullptr;
};

}  // namespace VelkGames::Bundles::Internal
