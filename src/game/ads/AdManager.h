#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/ads/ADType.h"
#include "game/ads/AdHandlerEvent.h"
#include "game/foundation/SceneSingleton.h"

namespace VelkGames::Bundles::Internal {
class AdsHandler;
}

// The game's one entry point for ads. Rewarded videos start only when one is loaded and pay through the
// caller's callback 0.1 s of game time after the network reports the reward; interstitials wait for a
// 15-second interval that restarts after every ad, and the stored "REMOVE_NO_KEY" switches them off.
class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr std::string_view AD_NETWORK = "Admob";

    float curInterTime = 0.0f;
    float interTime = 15.0f;
    bool isReadyInterTime = false;
    std::string AdName;  // the placement being shown; empty when none
    std::function<void()> rewardDoneCallBack;
    // Told of every rewarded ad that paid (the statistics count them); set by whoever counts.
    static inline std::function<void()> onRewardWatched;
    float delayRewardTime = 0.1f;

    ~AdManager() override;

    void Init();

    bool IsRemoveAD() const { return m_isRemoveAD; }
    // Stores the flag at once: 1 when set, -1 when cleared.
    void SetIsRemoveAD(bool value);
    void RemoveAds();
    void ResetInterTime();

    bool IsInterstitialADReady() const;
    void ShowShowInterstitialAD();
    bool IsRewardADReady() const;
    void ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack);
    void ShowRewardAD(ADType placement, std::function<void()> doneCallBack) {
        ShowRewardAD(EnumName(placement), std::move(doneCallBack));
    }
    bool IsBannerADReady() const;
    void ShowBannerAD();
    void HideBannerAD();

    void OnInterClose();
    void OnRVRewardUser();
    // The delayed reward step alone, without analytics.
    void OnRewardDoneCallBack();

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayRewardDone();
    void Unsubscribe();

    bool m_isRemoveAD = false;
    VelkGames::Bundles::Internal::AdsHandler* m_handler = nullptr;  // the handler subscribed to
    VelkGames::Bundles::Internal::AdHandlerEvent::Token m_interCloseToken = 0;
    VelkGames::Bundles::Internal::AdHandlerEvent::Token m_rewardToken = 0;
};
