/*
 * Checks the simulated ad network on its own, without the ad manager. A test starts a network on
 * the shared queue, asks it to load or show, moves its time forward with Pump and compares the
 * queued events as short texts. No real time passes, so delays are exact. Reading the events
 * empties the queue, so each comparison covers what happened since the last read. Most tests empty
 * it once after starting, to drop the report of the initialisation.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdEventQueue.h"

namespace {

// "Loaded Rewarded", "FailedToLoad Interstitial: No fill", ...
std::vector<std::string> Describe(const std::vector<AdNetworkEvent>& events) {
    // Indexed by the numeric value of the event kind, so the order here must follow the order of
    // AdNetworkEventKind.
    static const char* kinds[] = {"Initialized",  "Loaded", "FailedToLoad", "Opened",
                                  "FailedToShow", "Closed", "RewardEarned"};
    std::vector<std::string> out;
    for (const auto& e : events) {
        std::string text = kinds[static_cast<int>(e.kind)];
        // Initialisation concerns the whole network, so its text names no ad format.
        if (e.kind != AdNetworkEventKind::Initialized) text += " " + std::string(AdFormatName(e.format));
        if (!e.message.empty()) text += ": " + e.message;
        out.push_back(text);
    }
    return out;
}

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Replaces any earlier network but leaves the queue as it is. With an initDelay of zero the
    // network is ready when this returns, so a test may load straight away.
    void Start(SimulatedAdNetworkConfig c) {
        network = std::make_unique<SimulatedAdNetwork>(c);
        network->Initialize(queue);
    }
    SimulatedAdNetworkConfig Config(float loadDelay, float showTime) {
        SimulatedAdNetworkConfig c;
        c.initDelay = 0.0f;
        c.loadDelay = loadDelay;
        c.showTime = showTime;
        return c;
    }
    std::vector<std::string> Events() { return Describe(queue.TakeAll()); }
    // Brings an ad to the loaded state by pumping exactly the load delay. It then discards
    // everything in the queue, including earlier events that were not read yet, so read those
    // first.
    void LoadNow(AdFormat format) {
        network->Load(format);
        network->Pump(network->config().loadDelay);
        queue.TakeAll();
    }

    // Declared before the network, which was given this queue, so that the queue is destroyed
    // after it.
    AdEventQueue queue;
    std::unique_ptr<SimulatedAdNetwork> network;
};

TEST_F(SimulatedAdNetworkTest, InitialisationAndLoadsReportAfterTheirDelays) {
    SimulatedAdNetworkConfig c = Config(1.0f, 5.0f);
    c.initDelay = 0.5f;
    Start(c);
    // Two steps of 0.25 reach the delay of 0.5, and a delay counts as over when it is exactly
    // reached. Quarters and halves are exact in binary, so no rounding can shift the moment.
    network->Pump(0.25f);
    EXPECT_TRUE(Events().empty());
    network->Pump(0.25f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Initialized"}));

    network->Load(AdFormat::Rewarded);
    network->Load(AdFormat::Rewarded);  // already loading: no second load
    network->Pump(0.5f);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(network->IsLoading(AdFormat::Rewarded));
    network->Pump(0.5f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Loaded Rewarded"}));
    EXPECT_TRUE(network->IsLoaded(AdFormat::Rewarded));
    // The repeated request above neither restarted the delay nor counted as a load.
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), 1);
}

TEST_F(SimulatedAdNetworkTest, ScriptedOutcomesComeBeforeTheFailRate) {
    SimulatedAdNetworkConfig c = Config(0.0f, 5.0f);
    // A rate of 1 fails every load that is not scripted, so the one success below can come only
    // from the script.
    c.loadFailRate = 1.0f;
    Start(c);
    queue.TakeAll();
    network->ScriptLoads(AdFormat::Interstitial, {false, true});
    // The script covers the first two loads and the third falls back to the rate. With no load
    // delay each result is queued inside Load, without a Pump. The third call also shows that a
    // format already loaded can be loaded again, unlike one still loading.
    for (int i = 0; i < 3; ++i)
        network->Load(AdFormat::Interstitial);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FailedToLoad Interstitial: No fill", "Loaded Interstitial",
                                                  "FailedToLoad Interstitial: No fill"}));
}

TEST_F(SimulatedAdNetworkTest, TheFailRateDecidesUnscriptedLoads) {
    struct Case {
        float rate;
        int expectedLoaded;
    };
    // An expected count of -1 marks the random case, which is checked against a range instead.
    for (Case c : {Case{0.0f, 200}, Case{1.0f, 0}, Case{0.5f, -1}}) {
        SimulatedAdNetworkConfig config = Config(0.0f, 5.0f);
        config.loadFailRate = c.rate;
        Start(config);
        int loaded = 0;
        for (int i = 0; i < 200; ++i) {
            network->Load(AdFormat::Banner);
            // A failed load must leave the format not loaded even if the load before it succeeded.
            // If the old ad stayed, nearly all 200 rounds would count at a rate of 0.5.
            loaded += network->IsLoaded(AdFormat::Banner) ? 1 : 0;
        }
        if (c.expectedLoaded >= 0) {
            EXPECT_EQ(loaded, c.expectedLoaded) << "rate " << c.rate;
        } else {
            // About 100 of 200 loads should succeed, with a standard deviation of about 7. The
            // limits lie more than five deviations away, so chance alone will hardly ever break
            // them.
            EXPECT_GT(loaded, 60) << "rate " << c.rate;
            EXPECT_LT(loaded, 140) << "rate " << c.rate;
        }
    }
}

TEST_F(SimulatedAdNetworkTest, LoadingBeforeInitialisationFails) {
    SimulatedAdNetworkConfig c = Config(0.0f, 5.0f);
    c.initDelay = 1.0f;
    Start(c);
    // No Pump has run, so the initialisation delay of 1 second is still open and the load is
    // refused at once.
    network->Load(AdFormat::Rewarded);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FailedToLoad Rewarded: Network not initialized"}));
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdPaysOnlyWhenItRunsToItsEnd) {
    Start(Config(0.0f, 5.0f));
    queue.TakeAll();

    LoadNow(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded);
    EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded)) << "a shown ad is used up";
    EXPECT_TRUE(network->Screen()->fullScreen);
    EXPECT_TRUE(network->Screen()->canClose);
    // Stops a quarter of a second before the end of the 5-second ad: it is open, and no reward has
    // been paid.
    network->Pump(4.75f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Opened Rewarded"}));
    EXPECT_FLOAT_EQ(network->Screen()->timeLeft, 0.25f);
    network->Pump(0.25f);
    // The reward comes before the close, so a listener that settles the outcome on closing already
    // knows about it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"RewardEarned Rewarded", "Closed Rewarded"}));
    EXPECT_FALSE(network->Screen()->fullScreen);

    LoadNow(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded);
    // Closed by the player after 4 of 5 seconds. The further 5 seconds pass the planned end and
    // show that no reward arrives late.
    network->Pump(4.0f);
    EXPECT_TRUE(network->Close());
    network->Pump(5.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Opened Rewarded", "Closed Rewarded"}));
}

TEST_F(SimulatedAdNetworkTest, ShowingWhatIsNotLoadedOrScriptedToFailReportsAFailureToShow) {
    Start(Config(0.0f, 5.0f));
    queue.TakeAll();
    // The rewarded ad is really loaded, so its failure below is due to the script alone. The
    // interstitial was never loaded and fails for that reason.
    LoadNow(AdFormat::Rewarded);
    network->Show(AdFormat::Interstitial);
    network->ScriptShowFailure(AdFormat::Rewarded, "Internal error");
    network->Show(AdFormat::Rewarded);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FailedToShow Interstitial: Ad not ready",
                                                  "FailedToShow Rewarded: Internal error"}));
    EXPECT_FALSE(network->Screen()->fullScreen);
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialMayBeClosedOnlyAfterItsCloseDelay) {
    SimulatedAdNetworkConfig c = Config(0.0f, 10.0f);
    // The ad runs for 10 seconds, so it cannot end by itself while the 3-second close delay is
    // tested.
    c.interstitialCloseAfter = 3.0f;
    Start(c);
    queue.TakeAll();
    LoadNow(AdFormat::Interstitial);
    network->Show(AdFormat::Interstitial);
    network->Pump(2.5f);
    EXPECT_FALSE(network->Screen()->canClose);
    // A refused close returns false and queues nothing, as the single Closed event below confirms.
    EXPECT_FALSE(network->Close());
    // Brings the time shown to exactly 3 seconds, which is enough.
    network->Pump(0.5f);
    EXPECT_TRUE(network->Screen()->canClose);
    EXPECT_TRUE(network->Close());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Opened Interstitial", "Closed Interstitial"}));
}

TEST_F(SimulatedAdNetworkTest, WithoutCloseAtEndTheFinishedAdWaitsForItsCloseControl) {
    SimulatedAdNetworkConfig c = Config(0.0f, 2.0f);
    c.closeAtEnd = false;
    Start(c);
    queue.TakeAll();
    LoadNow(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded);
    // One second past the end of the 2-second ad: the reward is paid, but the ad keeps the screen
    // until Close is called.
    network->Pump(3.0f);
    EXPECT_TRUE(network->Screen()->fullScreen);
    EXPECT_TRUE(network->Screen()->rewardEarned);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Opened Rewarded", "RewardEarned Rewarded"}));
    EXPECT_TRUE(network->Close());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Closed Rewarded"}));
}

TEST_F(SimulatedAdNetworkTest, ABannerShowsOnlyOnceLoadedAndAClickReportsOpenedThenClosed) {
    Start(Config(0.0f, 5.0f));
    queue.TakeAll();
    network->Show(AdFormat::Banner);
    EXPECT_FALSE(network->Screen()->bannerVisible);
    // Also empties the queue, so whatever the early Show reported is not checked here.
    LoadNow(AdFormat::Banner);
    network->Show(AdFormat::Banner);
    EXPECT_TRUE(network->Screen()->bannerVisible);
    network->ClickBanner();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Opened Banner", "Closed Banner"}));
    network->Hide(AdFormat::Banner);
    EXPECT_FALSE(network->Screen()->bannerVisible);
    // A hidden banner cannot be clicked. The empty queue shows that hiding it reports nothing
    // either.
    network->ClickBanner();
    EXPECT_TRUE(Events().empty());
}

}  // namespace
