/*
 * Stands between the game and the ad handler, adding the interstitial interval, the remove-ads
 * flag, analytics and the reward callback. Init subscribes to the handler's close and reward
 * events. ShowRewardAD stores the placement and the callback, OnRVRewardUser picks them up when
 * the reward is reported, and a short routine then runs the callback. Update counts towards the
 * next interstitial.
 */
#include "game/ads/AdManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/AdsSaveKeys.h"
#include "game/ads/SDKBundle.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"

using VelkGames::Bundles::Internal::AdsHandler;
using VelkGames::Bundles::Internal::SDKBundle;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The subscribed lambdas capture this object, so they must not outlive it.
AdManager::~AdManager() {
    Unsubscribe();
}

// The count starts from the bundle's value rather than 0: with 5, the first interstitial is due
// after 10 more seconds instead of 15.
void AdManager::Init() {
    // The game keeps one scene for its whole run, so the object survives without further ado.
    curInterTime = SDKBundle::GetInterIntervalTime();
    m_isRemoveAD = LocalSave::ReadInt(SaveKeys::RemoveAds, SaveKeys::RemoveAds.pattern) == 1;
    // Keeps a repeated Init from leaving two subscriptions, which would handle each reward twice.
    Unsubscribe();
    AdsHandler& handler = AdsHandler::Instance();
    m_interCloseToken = handler.OnInterCloseEvent.Add([this] { OnInterClose(); });
    m_rewardToken = handler.OnRVRewardUserEvent.Add([this] { OnRVRewardUser(); });
    m_handler = &handler;
    // Comes after subscribing, so nothing raised during the handler's start is missed.
    handler.Init();
}

void AdManager::SetIsRemoveAD(bool value) {
    m_isRemoveAD = value;
    LocalSave::SetInt(SaveKeys::RemoveAds.pattern, value ? 1 : -1);
}

void AdManager::RemoveAds() {
    SetIsRemoveAD(true);
    engine::Log::Info("【Remove Inter AD Success!");
}

void AdManager::ResetInterTime() {
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

bool AdManager::IsInterstitialADReady() const {
    return AdsHandler::Instance().IsInterstitialADReady();
}

void AdManager::ShowShowInterstitialAD() {
    if (m_isRemoveAD || !isReadyInterTime) {
        engine::Log::Info("【Skip Inter! IsRemoveAD_{}:InterTime_{}", TrueFalse(m_isRemoveAD),
                          TrueFalse(isReadyInterTime));
        return;
    }
    if (!IsInterstitialADReady()) return;
    AdsHandler::Instance().ShowInterstitialAD();
    // OnInterClose zeroes the count again, so time that passes while the ad is open does not
    // shorten the next interval.
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

bool AdManager::IsRewardADReady() const {
    return AdsHandler::Instance().IsRewardADReady();
}

void AdManager::ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack) {
    // With no ad loaded the callback is dropped, neither stored nor called.
    if (!IsRewardADReady()) return;
    // Set before the events below, which build their ids from it: "Spin" gives
    // "ad_Spin_Reward_Click". OnRVRewardUser needs it later for the "_Reward_Done" id.
    AdName = std::string(_adName);
    rewardDoneCallBack = std::move(doneCallBack);
    Analytics::Current().DesignEvent("ad_" + AdName + "_Reward_Click");
    Analytics::Current().AdEvent(AnalyticsAdAction::Show, AnalyticsAdType::RewardedVideo, AD_NETWORK,
                                 "ad_" + AdName + "_Reward_Showed");
    AdsHandler::Instance().ShowRewardAD();
}

bool AdManager::IsBannerADReady() const {
    return AdsHandler::Instance().IsBannerLoad;
}

void AdManager::ShowBannerAD() {
    AdsHandler::Instance().ShowBanner();
}

void AdManager::HideBannerAD() {
    AdsHandler::Instance().HideBanner();
}

void AdManager::OnInterClose() {
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

void AdManager::OnRVRewardUser() {
    Analytics::Current().DesignEvent("ad_" + AdName + "_Reward_Done");
    // Cleared only after the event id has been built from it.
    AdName.clear();
    if (onRewardWatched) onRewardWatched();
    OnRewardDoneCallBack();
}

void AdManager::OnRewardDoneCallBack() {
    StartRoutine(DelayRewardDone(), "DelayRewardDone");
}

engine::Routine AdManager::DelayRewardDone() {
    co_await engine::WaitForSeconds{delayRewardTime};
    // A copy runs, so a callback that starts the next video may replace the stored one safely.
    if (std::function<void()> callback = rewardDoneCallBack) callback();
    rewardDoneCallBack = nullptr;
    // A rewarded video restarts the interstitial interval too, so the two kinds do not follow each
    // other closely.
    ResetInterTime();
}

void AdManager::Update() {
    if (m_isRemoveAD || isReadyInterTime) return;
    curInterTime += engine::Time::deltaTime();
    // At 14.8 s a frame of 0.5 s gives 15.3: the flag is set and the extra 0.3 is dropped.
    // Counting then rests until an ad clears the flag.
    if (curInterTime >= interTime) {
        curInterTime = 0.0f;
        isReadyInterTime = true;
    }
}

void AdManager::OnDestroy() {
    Unsubscribe();
}

// Emptying m_handler first makes a second call harmless, as when OnDestroy is followed by the
// destructor.
void AdManager::Unsubscribe() {
    AdsHandler* handler = std::exchange(m_handler, nullptr);
    // A handler that is gone took its subscriptions with it.
    if (!handler || !AdsHandler::HasInstance() || &AdsHandler::Instance() != handler) return;
    handler->OnInterCloseEvent.Remove(m_interCloseToken);
    handler->OnRVRewardUserEvent.Remove(m_rewardToken);
}
