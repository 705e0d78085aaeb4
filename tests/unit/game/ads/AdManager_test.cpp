/*
 * Drives the ad manager against a simulated network, with time moved by hand, and checks when
 * rewards are paid and when interstitials may appear. A rewarded request stores a callback, the
 * network's reward event starts a short delay, and the callback runs after it and restarts the
 * interstitial interval. The interval is a count that runs up to a limit near 15 s and then stands
 * until an interstitial is shown. Settings have to be in place before the ads are started, since
 * they give the count its first value.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "AdsTestBed.h"

namespace {

using ads_test::AdsTestBed;
using ads_test::SettingsJson;

using AdManagerTest = AdsTestBed;

// Logged when ads are not removed but the interval has not passed; the flags in the text tell
// which condition blocked the interstitial.
constexpr const char* kSkipBoth = "【Skip Inter! IsRemoveAD_False:InterTime_False";

TEST_F(AdManagerTest, LivesOnAnObjectNamedAdManagerAndASecondOneRemovesItself) {
    AdManager& first = ads();
    EXPECT_EQ(first.gameObject().name(), "AdManager");
    // The whole object goes, not just the component, which is why the lookup by name finds
    // nothing.
    scene.CreateObject("other").AddComponent<AdManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory AdManager"));
    EXPECT_EQ(scene.Find("other"), nullptr);
    EXPECT_EQ(&ads(), &first);
}

TEST_F(AdManagerTest, ShowRewardADWithNothingLoadedRecordsNothingAndNeverPays) {
    auto config = FastConfig();
    // Every load fails, so no rewarded video is ever ready.
    config.loadFailRate = 1.0f;
    StartAds(config);
    // Drops what the start recorded, so the loops below see just what the request caused.
    analytics.Clear();
    int paid = 0;
    ads().ShowRewardAD(ADType::Spin, [&] { ++paid; });
    Run(5.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads().AdName.empty());
    EXPECT_FALSE(ads().rewardDoneCallBack);
    for (const auto& r : analytics.Records())
        EXPECT_EQ(r.id.find("ad_Spin"), std::string::npos) << r.id;
    for (const auto& placement : analytics.AdPlacements())
        EXPECT_EQ(placement.find("ad_Spin"), std::string::npos) << placement;
}

TEST_F(AdManagerTest, AnEarnedRewardPaysOnceATenthOfASecondLaterAndRestartsTheInterstitialInterval) {
    UseSettings(SettingsJson(15.0f));
    StartAds();
    Tick(0.05f);
    ASSERT_TRUE(ads().isReadyInterTime)
        << "a configured interval of 15 s allows the first interstitial at once";

    int paid = 0;
    ads().ShowRewardAD(ADType::SkipBuildTime, [&] { ++paid; });
    // The ad's name is held from the request until the reward is reported, and builds the
    // analytics ids in between.
    EXPECT_EQ(ads().AdName, "SkipBuildTime");
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"ad_SkipBuildTime_Reward_Click"}));
    const AnalyticsRecord& shown = analytics.Records().back();
    EXPECT_EQ(shown.kind, AnalyticsEventKind::Ad);
    EXPECT_EQ(shown.action, AnalyticsAdAction::Show);
    EXPECT_EQ(shown.adType, AnalyticsAdType::RewardedVideo);
    EXPECT_EQ(shown.network, "Admob");
    EXPECT_EQ(shown.placement, "ad_SkipBuildTime_Reward_Showed");

    Tick(0.05f);  // the ad ran to its end: the reward is reported in this frame
    EXPECT_EQ(analytics.DesignIds().back(), "ad_SkipBuildTime_Reward_Done");
    EXPECT_TRUE(ads().AdName.empty());
    EXPECT_EQ(paid, 0);
    // The delay is 0.1 s from the report: 0.09 s is too early, and another 0.02 s makes 0.11 s.
    Tick(0.09f);
    EXPECT_EQ(paid, 0);
    Tick(0.02f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads().rewardDoneCallBack);
    EXPECT_FALSE(ads().isReadyInterTime);
    // The count restarts with the payment, not with the report; counted from the report it would
    // already stand at 0.11.
    EXPECT_LT(ads().curInterTime, 0.1f);
    Run(5.0f);
    EXPECT_EQ(paid, 1);

    // 10 s after the video the interval has not passed again.
    Run(5.0f);
    log.Clear();
    ads().ShowShowInterstitialAD();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kSkipBoth));
    EXPECT_FALSE(network->Screen()->fullScreen);
}

TEST_F(AdManagerTest, ARewardedVideoClosedEarlyPaysNothingAndTheNextRequestReplacesTheCallback) {
    StartAds(FastConfig(5.0f));
    int first = 0;
    int second = 0;
    ads().ShowRewardAD("FlyCoin", [&] { ++first; });
    Run(1.0f);
    // Closed after 1 s, before the reward is earned, so no Done event follows and nothing is paid.
    ASSERT_TRUE(network->Close());
    Run(2.0f);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(ads().rewardDoneCallBack) << "the callback stays stored";
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"ad_FlyCoin_Reward_Click"}));

    ASSERT_TRUE(ads().IsRewardADReady());
    ads().ShowRewardAD(ADType::FlyBoost, [&] { ++second; });
    // Long enough for the second video to finish. The stored callback was replaced by the new
    // request, so the first one stays unpaid.
    Run(6.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(analytics.DesignIds().back(), "ad_FlyBoost_Reward_Done");
}

TEST_F(AdManagerTest, ACallbackThatStartsAnotherVideoRunsSafelyButLeavesThatVideoWithoutACallback) {
    StartAds();
    int rounds = 0;
    std::function<void()> again = [&] {
        // The limit ends the chain should every round be paid; the test expects it to stop at the
        // first.
        if (++rounds < 3) ads().ShowRewardAD(ADType::FlyCoin, again);
    };
    ads().ShowRewardAD(ADType::FlyCoin, again);
    Run(3.0f, 0.05f);
    // The stored callback is cleared after the one that ran, so the second video pays nothing.
    EXPECT_EQ(rounds, 1);
    // A video still running would leave its Click as the last id, so Done shows that the second
    // one ended too, though unpaid.
    EXPECT_EQ(analytics.DesignIds().back(), "ad_FlyCoin_Reward_Done");
    EXPECT_FALSE(ads().rewardDoneCallBack);
}

TEST_F(AdManagerTest, InterstitialsWaitForTheIntervalAndLogWhyTheyAreSkipped) {
    StartAds();  // configured interval 0: the count starts at 0
    Run(14.0f);
    ads().ShowShowInterstitialAD();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kSkipBoth));
    EXPECT_FALSE(ads().isReadyInterTime);

    // Takes the count to 15.25 s, just over the limit that 14 s did not reach.
    Run(1.25f);
    EXPECT_TRUE(ads().isReadyInterTime);
    const float counted = ads().curInterTime;
    Run(3.0f);
    EXPECT_EQ(ads().curInterTime, counted) << "the count stands while an interstitial is allowed";

    // Marks where the new placements begin, so that the search below skips those from the start.
    const size_t before = analytics.AdPlacements().size();
    ads().ShowShowInterstitialAD();
    // Both are reset by the call itself, before the network reports anything in the next frame.
    EXPECT_FALSE(ads().isReadyInterTime);
    EXPECT_EQ(ads().curInterTime, 0.0f);
    Tick(0.1f);
    std::vector<std::string> placements = analytics.AdPlacements();
    EXPECT_NE(std::find(placements.begin() + static_cast<long>(before), placements.end(),
                        "ad_Total_Interstitial_Showed"),
              placements.end());
}

TEST_F(AdManagerTest, AnIntervalPassedWithNoInterstitialLoadedStaysPassed) {
    auto config = FastConfig();
    config.loadFailRate = 1.0f;
    UseSettings(SettingsJson(20.0f));
    StartAds(config);
    Tick(0.1f);
    ads().ShowShowInterstitialAD();
    // Asking with nothing loaded does not use up the permission, so the next request need not wait
    // for a new interval.
    EXPECT_TRUE(ads().isReadyInterTime);
    EXPECT_FALSE(log.Contains("【Skip Inter!"));
}

TEST_F(AdManagerTest, AClosedInterstitialRestartsTheInterval) {
    StartAds();
    // Set by hand and followed by a bare close event, so the reset can come from nothing but the
    // close.
    ads().curInterTime = 9.0f;
    handler().OnInterCloseEvent.Invoke();
    EXPECT_EQ(ads().curInterTime, 0.0f);
    EXPECT_FALSE(ads().isReadyInterTime);
}

TEST_F(AdManagerTest, TheStoredRemoveFlagIsOnOnlyForOne) {
    struct Case {
        std::optional<int> stored;
        bool removed;
    };
    for (Case c :
         {Case{1, true}, Case{-1, false}, Case{0, false}, Case{2, false}, Case{std::nullopt, false}}) {
        // Leaves the key absent for the case without a stored value; Init then reads the flag
        // afresh.
        store.DeleteAll();
        if (c.stored) store.SetInt("REMOVE_NO_KEY", *c.stored);
        ads().Init();
        // 99 stands for the missing value in the failure message.
        EXPECT_EQ(ads().IsRemoveAD(), c.removed) << (c.stored ? *c.stored : 99);
    }
}

TEST_F(AdManagerTest, WithInterstitialsRemovedTheIntervalStandsStillButRewardedVideosStillPay) {
    store.SetInt("REMOVE_NO_KEY", 1);
    UseSettings(SettingsJson(3.0f));
    StartAds();
    Run(20.0f);
    // The count keeps its configured start of 3; running for 20 s it would have passed the limit.
    EXPECT_EQ(ads().curInterTime, 3.0f);
    EXPECT_FALSE(ads().isReadyInterTime);
    ads().ShowShowInterstitialAD();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "【Skip Inter! IsRemoveAD_True:InterTime_False"));
    EXPECT_FALSE(network->Screen()->fullScreen);

    int paid = 0;
    ads().ShowRewardAD(ADType::Offline, [&] { ++paid; });
    Run(1.0f);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, RemovingAdsStoresOneAndClearingStoresMinusOne) {
    ads().RemoveAds();
    EXPECT_TRUE(ads().IsRemoveAD());
    // The fallback of 0 differs from both stored values, so a key that was not written fails the
    // check.
    EXPECT_EQ(store.GetInt("REMOVE_NO_KEY", 0), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "【Remove Inter AD Success!"));
    ads().SetIsRemoveAD(false);
    EXPECT_EQ(store.GetInt("REMOVE_NO_KEY", 0), -1);
}

TEST_F(AdManagerTest, TheDelayedRewardStepAloneSendsNoAnalytics) {
    StartAds();
    analytics.Clear();
    int paid = 0;
    ads().rewardDoneCallBack = [&] { ++paid; };
    // Skips the network's reward event and starts at the delay, which shows that the Done event
    // belongs to the report and not to the payment.
    ads().OnRewardDoneCallBack();
    Run(0.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(analytics.DesignIds().empty());
}

TEST_F(AdManagerTest, ADestroyedAdManagerHearsNothingMore) {
    StartAds();
    AdManager& gone = ads();
    scene.Destroy(gone.gameObject());
    // The handler sits on another object and outlives the manager, so a subscription left behind
    // would call into a destroyed component.
    EXPECT_EQ(handler().OnRVRewardUserEvent.Count(), 0u);
    EXPECT_EQ(handler().OnInterCloseEvent.Count(), 0u);
}

}  // namespace
