#include "game/ads/VelkSDKBundleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/SDKBundle.h"
#include "game/foundation/CoDelegator.h"

namespace VelkGames::Bundles::Internal {

VelkSDKBundleBehaviour::~VelkSDKBundleBehaviour() {
    if (s_instance == this) s_instance = nullptr;
}

void VelkSDKBundleBehaviour::Fail(const char* message) {
    engine::Log::Error(message);
    throw SDKBundleStartupError(message);
}

void VelkSDKBundleBehaviour::Awake() {
    if (gameObject().parent() != nullptr) Fail(NOT_AT_ROOT_ERROR);
    const SDKBundleSettings* settings = SDKBundle::Settings();
    if (!settings) {
        // A missing or damaged settings file costs the player the ads, never the game.
        engine::Log::Error("{} The game plays on without ads.", NO_SETTINGS_ERROR);
        static const SDKBundleSettings kWithoutAds;
        settings = &kWithoutAds;
    }
    if (s_instance && !s_instance->IsDestroyed()) {
        scene().Destroy(gameObject());
        return;
    }
    s_instance = this;
    // The game's routine runner, here unless the scene already has one (a second would remove this object).
    if (!scene().FindObjectOfType<CoDelegator>(true)) gameObject().AddComponent<CoDelegator>();
    // One scene serves the whole run, so nothing more keeps this object alive.

    VelkLog::Initialize(logLevel);

    AnalyticsManager::Instance().Initialize(*settings, true);
    VelkLog::Log("VelkSDKBundle", "Initializing Analytics");

    if (settings->enableAdmobAd) {
        AdManager::Instance().Init();
        VelkLog::Log("VelkSDKBundle", "Initializing Ad");
    }
}

void VelkSDKBundleBehaviour::OnApplicationPause(bool paused) {
    if (!paused && s_instance == this) AnalyticsManager::Instance().OnApplicationResume();
}

void VelkSDKBundleBehaviour::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace VelkGames::Bundles::Internal
