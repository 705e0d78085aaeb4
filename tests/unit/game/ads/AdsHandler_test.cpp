/*
 * Exercises the layer between the ad network and the game: load requests with growing retry
 * delays, the analytics sent for network events, the banner's state, and the hand-over between
 * threads. The network posts events, which wait until a frame delivers them on the main thread;
 * the handler then records analytics, asks for the next load and tells its subscribers. Tests
 * therefore act, tick a frame and compare the records made since a remembered index. A test that
 * needs its own network must hand it over before Init.
 */
#include "game/ads/AdsHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <tuple>

#include "AdsTestBed.h"
#include "game/ads/AdNetwork.h"

namespace {

using ads_test::AdsTestBed;
using ads_test::SettingsJson;

using AdsHandlerTest = AdsTestBed;

// (action, type, placement) of every ad event recorded so far, from `from` on.
std::vector<std::tuple<AnalyticsAdAction, AnalyticsAdType, std::string>> AdEvents(const AnalyticsRecorder& r,
                                                                                  size_t from = 0) {
    std::vector<std::tuple<AnalyticsAdAction, AnalyticsAdType, std::string>> out;
    const auto& records = r.Records();
    // The start is an index into all records, design events included, so callers take it from
    // Records().size() and not from a count of ad events.
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i].kind != AnalyticsEventKind::Ad) continue;
        // Checked here for all callers, as the tuples leave the network's name out.
        EXPECT_EQ(records[i].network, "Admob");
        out.emplace_back(records[i].action, records[i].adType, records[i].placement);
    }
    return out;
}

TEST_F(AdsHandlerTest, InitRequestsAnInterstitialAndARewardedVideoButNoBanner) {
    StartAds();
    EXPECT_TRUE(handler().isInitSuccess);
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(network->LoadCount(AdFormat::Banner), 0);
    EXPECT_EQ(analytics.AdPlacements(),
              (std::vector<std::string>{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SDKBundle/AdsHandler: 【Ads Initialized】"));
    // The loads asked for during the start finish in this frame.
    Tick(0.1f);
    EXPECT_TRUE(handler().IsInterstitialADReady());
    EXPECT_TRUE(handler().IsRewardADReady());
}

TEST_F(AdsHandlerTest, TestModeUsesTheNetworksTestUnitsAndOtherwiseTheSettingsUnits) {
    struct Case {
        bool testMode;
        const char* rewarded;
        const char* banner;
    };
    for (Case c :
         {Case{true, "sim-test/rewarded", "sim-test/banner"}, Case{false, "live/rewarded", "live/banner"}}) {
        // Settings come before the start, which picks the unit ids from them.
        UseSettings(SettingsJson(0.0f, true, c.testMode));
        StartAds();
        EXPECT_EQ(network->UnitId(AdFormat::Rewarded), c.rewarded);
        EXPECT_EQ(network->UnitId(AdFormat::Banner), c.banner);
        EXPECT_EQ(handler().UnitId(RequestType::Inter),
                  c.testMode ? "sim-test/interstitial" : "live/interstitial");
        // Both objects go, so the next case starts with new ones that read the new settings.
        scene.Destroy(ads().gameObject());
        scene.Destroy(handler().gameObject());
    }
}

TEST_F(AdsHandlerTest, FailedLoadsAreRetriedWithBackOffAndASuccessResetsIt) {
    auto owned = std::make_unique<SimulatedAdNetwork>(FastConfig());
    // Five failures and a success for the growing delays, then one failure and one success to show
    // that the delay starts over.
    owned->ScriptLoads(AdFormat::Rewarded, {false, false, false, false, false, true, false, true});
    // The handler takes ownership below; this pointer stays for scripting and counting.
    network = owned.get();
    handler().SetNetwork(std::move(owned));
    ads().Init();

    // The time of each rewarded load, in frames of 0.25 s.
    std::vector<float> loadTimes;
    int seen = 0;
    // Ends after the sixth load. The cap of 200 frames is 50 s, well over the 20 s that the gaps
    // add up to, and stops the loop if retries cease.
    for (int frame = 0; frame < 200 && loadTimes.size() < 6; ++frame) {
        Tick(0.25f);
        if (network->LoadCount(AdFormat::Rewarded) != seen) {
            seen = network->LoadCount(AdFormat::Rewarded);
            loadTimes.push_back(static_cast<float>(engine::Time::time()));
        }
    }
    // Multiples of 0.25 are exact in binary, so the gaps can be compared for equality.
    ASSERT_EQ(loadTimes.size(), 6u);
    std::vector<float> gaps;
    for (size_t i = 1; i < loadTimes.size(); ++i)
        gaps.push_back(loadTimes[i] - loadTimes[i - 1]);
    // A second per request, plus 0, 1, 2, 4, 8 s for the failures.
    EXPECT_EQ(gaps, (std::vector<float>{1, 2, 3, 5, 9}));
    // The sixth load was requested in the last frame of the loop; its success is delivered in this
    // one.
    Tick(0.25f);
    EXPECT_TRUE(handler().IsRewardADReady());
    EXPECT_EQ(handler().waitRequestList[1].RequestCount, 0);
    EXPECT_TRUE(handler().waitRequestList[1].IsReady());

    // After the success, the next failure is retried one second later again.
    network->Show(AdFormat::Rewarded);
    Tick(0.25f);  // shown and closed: the next load is requested and fails
    // Already includes the seventh load, the scripted failure. The eighth follows after 1 s, where
    // a delay that had not been reset would take longer.
    const int afterShow = network->LoadCount(AdFormat::Rewarded);
    Run(1.0f);
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), afterShow + 1);
    Tick(0.25f);
    EXPECT_TRUE(handler().IsRewardADReady());
}

TEST_F(AdsHandlerTest, ASecondRequestWhileOneWaitsIsIgnored) {
    auto owned = std::make_unique<SimulatedAdNetwork>(FastConfig());
    owned->ScriptLoads(AdFormat::Interstitial, {false, false});
    network = owned.get();
    handler().SetNetwork(std::move(owned));
    ads().Init();
    // Two frames make 0.5 s, so the retry due after 1 s is still pending.
    Tick(0.25f, 2);  // the first load failed; the retry waits for its second
    ASSERT_TRUE(handler().IsRequesting(RequestType::Inter));
    const int loads = network->LoadCount(AdFormat::Interstitial);
    const size_t requests = analytics.AdPlacements().size();
    // Six further requests, direct and through a show, must neither add a load nor restart the
    // waiting one.
    for (int i = 0; i < 3; ++i) {
        handler().RequestAd(RequestType::Inter);
        handler().ShowInterstitialAD();  // nothing loaded: asks for a load, which is already waiting
    }
    Run(1.0f);
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), loads + 1);
    std::vector<std::string> placements = analytics.AdPlacements();
    // The Request event goes out with the load and not with the asking, so one load gives one
    // event.
    EXPECT_EQ(std::count(placements.begin() + static_cast<long>(requests), placements.end(),
                         "ad_Total_Interstitial_Request"),
              1);
}

TEST_F(AdsHandlerTest, InterstitialEventsSendTheirAnalyticsAndTheCloseIsAnnounced) {
    StartAds();
    int closes = 0;
    handler().OnInterCloseEvent.Add([&] { ++closes; });
    // Lets the first loads finish, so that their Loaded events fall before the start index.
    Tick(0.1f);
    const size_t from = analytics.Records().size();
    handler().ShowInterstitialAD();
    Tick(0.1f);
    using A = AnalyticsAdAction;
    constexpr auto I = AnalyticsAdType::Interstitial;
    // One frame delivers the show and the close, and the close asks for the next interstitial at
    // once. Loaded comes a frame later.
    EXPECT_EQ(AdEvents(analytics, from), (std::vector<std::tuple<A, AnalyticsAdType, std::string>>{
                                             {A::Show, I, "ad_Total_Interstitial_Showed"},
                                             {A::Undefined, I, "ad_Total_Interstitial_Closed"},
                                             {A::Request, I, "ad_Total_Interstitial_Request"}}));
    EXPECT_EQ(closes, 1);
    Tick(0.1f);
    EXPECT_EQ(std::get<2>(AdEvents(analytics).back()), "ad_Total_Interstitial_Loaded");
}

TEST_F(AdsHandlerTest, RewardedEventsSendTheirAnalyticsAndTheRewardIsAnnouncedOnce) {
    StartAds();
    int rewards = 0;
    handler().OnRVRewardUserEvent.Add([&] { ++rewards; });
    Tick(0.1f);
    size_t from = analytics.Records().size();
    handler().ShowRewardAD();
    Tick(0.1f);
    using A = AnalyticsAdAction;
    constexpr auto R = AnalyticsAdType::RewardedVideo;
    using Events = std::vector<std::tuple<A, AnalyticsAdType, std::string>>;
    // The reward is recorded under the placement ending in Displayed, and it comes before the
    // close.
    EXPECT_EQ(AdEvents(analytics, from), (Events{{A::Show, R, "ad_Total_Reward_Showed"},
                                                 {A::RewardReceived, R, "ad_Total_Reward_Displayed"},
                                                 {A::Undefined, R, "ad_Total_Reward_Closed"},
                                                 {A::Request, R, "ad_Total_Reward_Request"}}));
    EXPECT_EQ(rewards, 1);

    // Loads the next video; without one there would be no show to fail.
    Tick(0.1f);
    network->ScriptShowFailure(AdFormat::Rewarded, "Internal error");
    from = analytics.Records().size();
    handler().ShowRewardAD();
    Tick(0.1f);
    // A failed show puts the network's error text in the placement, sends no Closed event and
    // still asks for a new load.
    EXPECT_EQ(AdEvents(analytics, from),
              (Events{{A::FailedShow, R, "Internal error"}, {A::Request, R, "ad_Total_Reward_Request"}}));
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsHandlerTest, ABannerShownBeforeItLoadsAppearsOnLoadAndAClickRequestsTheNextOne) {
    StartAds();
    handler().ShowBanner();
    // Remembers the wish to show, so the banner appears when its load arrives.
    EXPECT_TRUE(handler().isWaitShowBanner);
    Tick(0.1f);
    EXPECT_TRUE(handler().IsBannerLoad);
    EXPECT_TRUE(network->Screen()->bannerVisible);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "【bannerAD show"));

    const size_t from = analytics.Records().size();
    network->ClickBanner();
    Tick(0.1f);
    using A = AnalyticsAdAction;
    constexpr auto B = AnalyticsAdType::Banner;
    // A click uses the banner up: it is closed and the next one is requested in the same frame,
    // and it counts as not loaded until the frame after.
    EXPECT_EQ(AdEvents(analytics, from), (std::vector<std::tuple<A, AnalyticsAdType, std::string>>{
                                             {A::Clicked, B, "ad_Total_Banner_User_Clicked"},
                                             {A::Undefined, B, "ad_Total_Banner_Closed"},
                                             {A::Request, B, "ad_Total_Banner_Request"}}));
    EXPECT_FALSE(handler().IsBannerLoad);
    Tick(0.1f);
    EXPECT_TRUE(handler().IsBannerLoad);

    // Hiding also drops the remembered wish, so a banner that loads later has no pending show.
    handler().HideBanner();
    EXPECT_FALSE(handler().IsBannerLoad);
    EXPECT_FALSE(handler().isWaitShowBanner);
    EXPECT_FALSE(network->Screen()->bannerVisible);
}

// A network that reports from a thread of its own, as real SDKs do.
class ThreadedNetwork final : public AdNetwork {
public:
    void Initialize(AdNetworkListener& listener) override {
        m_listener = &listener;
        // This event concerns no single format; the argument just fills the field.
        Report(AdNetworkEventKind::Initialized, AdFormat::Interstitial);
    }
    std::string_view TestUnitId(AdFormat) const override { return "test"; }
    void CreateAd(AdFormat, std::string_view) override {}
    // Reports success before returning, so the handler has to cope with an event posted from
    // inside its own call.
    void Load(AdFormat format) override { Report(AdNetworkEventKind::Loaded, format); }
    bool IsLoaded(AdFormat) const override { return true; }
    // Shown and closed at once.
    void Show(AdFormat format) override { Report(AdNetworkEventKind::Closed, format); }
    void Hide(AdFormat) override {}

    // Written on the reporting thread and read by the test after the join, so it needs no lock.
    std::thread::id reporter;

private:
    // Posts one event from a new thread and waits for it, so the event is queued by the time the
    // network call returns. The caller must not hold a lock that Post needs, or the join would
    // never end.
    void Report(AdNetworkEventKind kind, AdFormat format) {
        std::thread t([this, kind, format] {
            reporter = std::this_thread::get_id();
            m_listener->Post({kind, format, {}});
        });
        // A std::thread destroyed while still joinable ends the program.
        t.join();
    }
    AdNetworkListener* m_listener = nullptr;
};

TEST_F(AdsHandlerTest, EventsReportedOnAnotherThreadReachTheGameInsideTheFrameOnTheMainThread) {
    auto owned = std::make_unique<ThreadedNetwork>();
    ThreadedNetwork* threaded = owned.get();
    handler().SetNetwork(std::move(owned));
    std::vector<std::thread::id> heardOn;
    handler().OnInterCloseEvent.Add([&] { heardOn.push_back(std::this_thread::get_id()); });
    ads().Init();
    Tick(0.1f);  // delivers Initialized: the loads are requested and reported from the network's thread
    // Delivers the Loaded events, after which the handler can show the interstitial.
    Tick(0.1f);
    handler().ShowInterstitialAD();  // closed at once, reported from the network's thread
    // The close has been posted by now, but posting must not call subscribers; that waits for the
    // next frame.
    EXPECT_TRUE(heardOn.empty());
    Tick(0.1f);
    ASSERT_EQ(heardOn.size(), 1u);
    EXPECT_EQ(heardOn[0], std::this_thread::get_id());
    // The main thread is still alive, so its id cannot have been reused for the finished reporter.
    EXPECT_NE(threaded->reporter, std::this_thread::get_id());
}

}  // namespace
