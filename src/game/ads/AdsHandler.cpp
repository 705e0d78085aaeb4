/*
 * Drives a mediation network through the life of interstitial, rewarded and banner ads: request,
 * load, show, replace. Init starts the network with m_queue as its listener, and Update pumps it
 * and handles the queued events on the main thread. Each event is logged, mostly reported to
 * analytics, and may request the next ad or notify subscribers. Requests go through RequestAd,
 * which runs at most one routine per type and waits for that type's pacing before it loads.
 */
#include "game/ads/AdsHandler.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/ads/SDKBundle.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/VelkLog.h"
#include "game/foundation/Analytics.h"

namespace VelkGames::Bundles::Internal {
namespace {

constexpr std::string_view kTag = "AdsHandler";

// The return after the switch only serves values outside the enum; the cases have no default, so a
// compiler can warn when a new type is left out.
AdFormat FormatOf(RequestType type) {
    switch (type) {
        case RequestType::Inter:
            return AdFormat::Interstitial;
        case RequestType::Reward:
            return AdFormat::Rewarded;
        case RequestType::Banner:
            return AdFormat::Banner;
    }
    return AdFormat::Interstitial;
}

AnalyticsAdType AdTypeOf(RequestType type) {
    switch (type) {
        case RequestType::Inter:
            return AnalyticsAdType::Interstitial;
        case RequestType::Reward:
            return AnalyticsAdType::RewardedVideo;
        case RequestType::Banner:
            return AnalyticsAdType::Banner;
    }
    return AnalyticsAdType::Undefined;
}

std::string_view RequestPlacement(RequestType type) {
    switch (type) {
        case RequestType::Inter:
            return "ad_Total_Interstitial_Request";
        case RequestType::Reward:
            return "ad_Total_Reward_Request";
        case RequestType::Banner:
            return "ad_Total_Banner_Request";
    }
    return "";
}

void SendAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view placement) {
    Analytics::Current().AdEvent(action, type, AdsHandler::NETWORK_NAME, placement);
}

}  // namespace

AdsHandler::~AdsHandler() = default;

// Must come before Init to take effect from the start, since Init builds the simulated network
// only when none is set.
void AdsHandler::SetNetwork(std::unique_ptr<AdNetwork> network) {
    m_network = std::move(network);
}

void AdsHandler::Init() {
    if (!m_network) m_network = std::make_unique<SimulatedAdNetwork>();
    // Events the network reports from here on only gather in m_queue until Update takes them. The
    // ad objects and pacing entries set up below are therefore in place before the first event is
    // handled, even if the network reports at once.
    m_network->Initialize(m_queue);

    // Test mode takes the unit ids from the network itself, otherwise they come from the bundle
    // settings.
    const bool test = SDKBundle::IsEnableTestMode();
    m_unitIds[Index(RequestType::Inter)] =
        test ? std::string(m_network->TestUnitId(AdFormat::Interstitial)) : SDKBundle::GetInterUnitID();
    m_unitIds[Index(RequestType::Reward)] =
        test ? std::string(m_network->TestUnitId(AdFormat::Rewarded)) : SDKBundle::GetRewardUnitID();
    m_unitIds[Index(RequestType::Banner)] =
        test ? std::string(m_network->TestUnitId(AdFormat::Banner)) : SDKBundle::GetBannerUnitID();
    for (RequestType type : {RequestType::Inter, RequestType::Reward, RequestType::Banner})
        m_network->CreateAd(FormatOf(type), m_unitIds[Index(type)]);

    waitRequestList = {WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward),
                       WaitRequest(RequestType::Banner)};

    VelkLog::Log(kTag, "【Ads Initialized】");
    isInitSuccess = true;
}

// Also false before Init has created a network and after OnDestroy has released it, so callers
// need no check of their own.
bool AdsHandler::IsInterstitialADReady() const {
    return m_network && m_network->IsLoaded(AdFormat::Interstitial);
}

bool AdsHandler::IsRewardADReady() const {
    return m_network && m_network->IsLoaded(AdFormat::Rewarded);
}

void AdsHandler::ShowInterstitialAD() {
    if (!m_network) return;
    if (IsInterstitialADReady()) {
        m_network->Show(AdFormat::Interstitial);
    } else {
        // With nothing loaded the call only asks for an ad; that ad is not shown by itself when it
        // arrives, unlike a banner.
        RequestAd(RequestType::Inter);
    }
}

void AdsHandler::ShowRewardAD() {
    if (!m_network) return;
    if (IsRewardADReady()) {
        m_network->Show(AdFormat::Rewarded);
    } else {
        RequestAd(RequestType::Reward);
    }
}

// IsBannerLoad decides here, not the network's own state. If it is false, the wish to show is
// remembered in isWaitShowBanner and HandleBanner calls back here once the banner has loaded.
void AdsHandler::ShowBanner() {
    if (!m_network) return;
    if (IsBannerLoad) {
        m_network->Show(AdFormat::Banner);
        VelkLog::Log(kTag, "【bannerAD show");
    } else {
        RequestAd(RequestType::Banner);
        isWaitShowBanner = true;
    }
}

// Clearing IsBannerLoad sends the next ShowBanner through a new request, and clearing
// isWaitShowBanner cancels a show still waiting for its load. If that load finishes later, it sets
// IsBannerLoad again but shows nothing.
void AdsHandler::HideBanner() {
    if (m_network) m_network->Hide(AdFormat::Banner);
    IsBannerLoad = false;
    isWaitShowBanner = false;
}

void AdsHandler::RequestAd(RequestType type) {
    // A second request while one is waiting is dropped, so several triggers for the same type lead
    // to a single load.
    if (!m_network || IsRequesting(type)) return;
    m_loadRoutines[Index(type)] = StartRoutine(LoadRoutine(type), "LoadRoutine");
}

// Covers the wait for pacing up to the Load call, not the time the network then takes to answer.
bool AdsHandler::IsRequesting(RequestType type) const {
    return m_loadRoutines[Index(type)].IsRunning();
}

engine::Routine AdsHandler::LoadRoutine(RequestType type) {
    // Checked again each frame; Update moves the pacing on, so the routine depends on this object
    // being updated.
    while (!Pacing(type).IsReady())
        co_await engine::NextFrame{};
    m_network->Load(FormatOf(type));
    SendAdEvent(AnalyticsAdAction::Request, AdTypeOf(type), RequestPlacement(type));
    // Added after every load call, whatever its outcome, to space out the next request of this
    // type.
    Pacing(type).AddRequestDelay();
    // Empties the slot so that it no longer refers to this routine, which has done its loading.
    m_loadRoutines[Index(type)] = {};
    VelkLog::Log(kTag, fmt::format("Request {} ad", EnumName(type)));
}

// Pacing runs on game time, while the network gets real time, so a full-screen ad keeps counting
// even if the game's time scale is 0. Pumping comes before TakeAll so that events posted during
// the pump are handled in the same frame.
void AdsHandler::Update() {
    for (WaitRequest& pacing : waitRequestList)
        pacing.Tick(engine::Time::deltaTime());
    if (!m_network) return;
    m_network->Pump(engine::Time::unscaledDeltaTime());
    for (const AdNetworkEvent& event : m_queue.TakeAll()) {
        // A subscriber called from Handle may destroy this object; the rest of the batch is then
        // dropped.
        if (IsDestroyed()) break;
        Handle(event);
    }
}

void AdsHandler::OnDestroy() {
    // With the network gone, the null checks in the public methods turn later calls into no-ops.
    m_network.reset();
}

void AdsHandler::Handle(const AdNetworkEvent& event) {
    // Has to be tested before the format: Initialized concerns no single format, and its format
    // field keeps the default Interstitial unless the network sets it.
    if (event.kind == AdNetworkEventKind::Initialized) {
        OnNetworkInitialized();
        return;
    }
    switch (event.format) {
        case AdFormat::Interstitial:
            HandleInterstitial(event);
            break;
        case AdFormat::Rewarded:
            HandleRewarded(event);
            break;
        case AdFormat::Banner:
            HandleBanner(event);
            break;
    }
}

void AdsHandler::OnNetworkInitialized() {
    VelkLog::Log(kTag, "Mediation network initialized");
    // The banner is requested only when it is to be shown.
    RequestAd(RequestType::Inter);
    // Interstitials and rewarded ads are loaded ahead because they can only be shown once ready.
    RequestAd(RequestType::Reward);
}

void AdsHandler::HandleInterstitial(const AdNetworkEvent& event) {
    constexpr auto type = AnalyticsAdType::Interstitial;
    switch (event.kind) {
        case AdNetworkEventKind::Loaded:
            VelkLog::Log(kTag, "Interstitial loaded");
            SendAdEvent(AnalyticsAdAction::Loaded, type, "ad_Total_Interstitial_Loaded");
            // A successful load clears the pacing built up by earlier requests and failures.
            Pacing(RequestType::Inter).Reset();
            break;
        case AdNetworkEventKind::FailedToLoad:
            VelkLog::LogW(kTag, "Interstitial failed to load: " + event.message);
            RequestAd(RequestType::Inter);
            Pacing(RequestType::Inter).AddFailure();
            break;
        case AdNetworkEventKind::Opened:
            VelkLog::Log(kTag, "Interstitial opened");
            SendAdEvent(AnalyticsAdAction::Show, type, "ad_Total_Interstitial_Showed");
            break;
        case AdNetworkEventKind::FailedToShow:
            // A used-up or broken interstitial is replaced like a closed one.
            VelkLog::LogW(kTag, "Interstitial failed to show: " + event.message);
            RequestAd(RequestType::Inter);
            break;
        case AdNetworkEventKind::Closed:
            VelkLog::Log(kTag, "Interstitial closed");
            SendAdEvent(AnalyticsAdAction::Undefined, type, "ad_Total_Interstitial_Closed");
            // Subscribers hear of the close before the replacement is requested; AdManager
            // restarts its interval here.
            OnInterCloseEvent.Invoke();
            RequestAd(RequestType::Inter);
            break;
        // These have no meaning for an interstitial. Listing them instead of using a default keeps
        // the switch complete, so a new event kind can draw a compiler warning.
        case AdNetworkEventKind::RewardEarned:
        case AdNetworkEventKind::Initialized:
            break;
    }
}

// The reward hangs on RewardEarned alone. Closed only requests the next video, so a player who
// leaves early gets nothing, and the two events may come in either order.
void AdsHandler::HandleRewarded(const AdNetworkEvent& event) {
    constexpr auto type = AnalyticsAdType::RewardedVideo;
    switch (event.kind) {
        case AdNetworkEventKind::Loaded:
            VelkLog::Log(kTag, "Rewarded ad loaded");
            SendAdEvent(AnalyticsAdAction::Loaded, type, "ad_Total_Reward_Loaded");
            Pacing(RequestType::Reward).Reset();
            break;
        case AdNetworkEventKind::FailedToLoad:
            VelkLog::LogW(kTag, "Rewarded ad failed to load: " + event.message);
            RequestAd(RequestType::Reward);
            Pacing(RequestType::Reward).AddFailure();
            break;
        case AdNetworkEventKind::Opened:
            VelkLog::Log(kTag, "Rewarded ad opening");
            SendAdEvent(AnalyticsAdAction::Show, type, "ad_Total_Reward_Showed");
            break;
        case AdNetworkEventKind::FailedToShow:
            VelkLog::LogW(kTag, "Rewarded ad failed to show: " + event.message);
            // The network's reason travels in the placement argument, where the other events send
            // a fixed name.
            SendAdEvent(AnalyticsAdAction::FailedShow, type, event.message);
            RequestAd(RequestType::Reward);
            break;
        case AdNetworkEventKind::Closed:
            VelkLog::Log(kTag, "Rewarded ad closed");
            SendAdEvent(AnalyticsAdAction::Undefined, type, "ad_Total_Reward_Closed");
            RequestAd(RequestType::Reward);
            break;
        case AdNetworkEventKind::RewardEarned:
            VelkLog::Log(kTag, "Rewarded ad earned its reward");
            SendAdEvent(AnalyticsAdAction::RewardReceived, type, "ad_Total_Reward_Displayed");
            // Runs the subscribers at once, inside this call; AdManager reports the reward and
            // starts its delayed callback from here.
            OnRVRewardUserEvent.Invoke();
            break;
        case AdNetworkEventKind::Initialized:
            break;
    }
}

void AdsHandler::HandleBanner(const AdNetworkEvent& event) {
    constexpr auto type = AnalyticsAdType::Banner;
    switch (event.kind) {
        case AdNetworkEventKind::Loaded:
            VelkLog::Log(kTag, "Banner loaded");
            SendAdEvent(AnalyticsAdAction::Loaded, type, "ad_Total_Banner_Loaded");
            Pacing(RequestType::Banner).Reset();
            // Must be set before ShowBanner is called below, which would otherwise request another
            // banner instead of showing this one.
            IsBannerLoad = true;
            if (isWaitShowBanner) {
                // The waiting flag is used up by one load, so a later banner does not appear
                // unless ShowBanner is called again.
                isWaitShowBanner = false;
                ShowBanner();
            }
            break;
        case AdNetworkEventKind::FailedToLoad:
            VelkLog::LogW(kTag, "Banner failed to load: " + event.message);
            RequestAd(RequestType::Banner);
            Pacing(RequestType::Banner).AddFailure();
            break;
        // For a banner, Opened means a click, so it is reported as Clicked and not as Show.
        case AdNetworkEventKind::Opened:
            VelkLog::Log(kTag, "Banner clicked");
            SendAdEvent(AnalyticsAdAction::Clicked, type, "ad_Total_Banner_User_Clicked");
            break;
        case AdNetworkEventKind::Closed:
            VelkLog::Log(kTag, "Banner closed");
            SendAdEvent(AnalyticsAdAction::Undefined, type, "ad_Total_Banner_Closed");
            // A banner the player has come back from counts as used up, so until the replacement
            // loads, ShowBanner waits for it.
            IsBannerLoad = false;
            RequestAd(RequestType::Banner);
            break;
        case AdNetworkEventKind::FailedToShow:
        case AdNetworkEventKind::RewardEarned:
        case AdNetworkEventKind::Initialized:
            break;
    }
}

}  // namespace VelkGames::Bundles::Internal
