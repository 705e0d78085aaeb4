#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/ads/AdEventQueue.h"
#include "game/ads/AdHandlerEvent.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/WaitRequest.h"
#include "game/foundation/SceneSingleton.h"

namespace VelkGames::Bundles::Internal {

// Loads and shows the ads of the mediation network: paced load requests with back-off, one notification per
// network event, analytics for each. The network reports through a queue that Update empties, so every
// notification reaches the game on the main thread.
class AdsHandler : public SceneSingleton<AdsHandler> {
public:
    static constexpr std::string_view NETWORK_NAME = "Admob";

    // What the game listens to: an interstitial closed, a rewarded ad earned its reward.
    AdHandlerEvent OnInterCloseEvent;
    AdHandlerEvent OnRVRewardUserEvent;

    bool IsBannerLoad = false;
    bool isInitSuccess = false;
    bool isWaitShowBanner = false;  // show the banner as soon as it loads
    std::array<WaitRequest, 3> waitRequestList{
        WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward), WaitRequest(RequestType::Banner)};

    ~AdsHandler() override;

    // The network to use; before Init. Without one, Init makes a SimulatedAdNetwork with its defaults.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork* network() const { return m_network.get(); }

    void Init();
    bool IsInterstitialADReady() const;
    bool IsRewardADReady() const;
    void ShowInterstitialAD();
    void ShowRewardAD();
    void ShowBanner();
    void HideBanner();

    // Starts the paced load of a kind unless one is already waiting.
    void RequestAd(RequestType type);
    bool IsRequesting(RequestType type) const;
    const std::string& UnitId(RequestType type) const { return m_unitIds[Index(type)]; }

    void Update() override;
    void OnDestroy() override;

private:
    static size_t Index(RequestType type) { return static_cast<size_t>(type); }
    WaitRequest& Pacing(RequestType type) { return waitRequestList[Index(type)]; }
    engine::Routine LoadRoutine(RequestType type);
    void Handle(const AdNetworkEvent& event);
    void HandleInterstitial(const AdNetworkEvent& event);
    void HandleRewarded(const AdNetworkEvent& event);
    void HandleBanner(const AdNetworkEvent& event);
    void OnNetworkInitialized();

    AdEventQueue m_queue;  // declared before the network, which posts into it
    std::unique_ptr<AdNetwork> m_network;
    std::array<std::string, 3> m_unitIds;
    std::array<engine::RoutineHandle, 3> m_loadRoutines;
};

}  // namespace VelkGames::Bundles::Internal
