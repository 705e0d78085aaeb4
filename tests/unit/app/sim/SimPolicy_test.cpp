// Each simulated player does what its name says, on a world of one factory with three floors; and a run is
// repeatable: the same seed writes the same series.
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/SimReport.h"
#include "app/sim/SimRun.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "unit/app/sim/SimFixture.h"

namespace {

class SimPolicyTest : public ::testing::Test {
protected:
    app::SimResult Run(const std::string& policy, double hours, engine::MemoryKeyValueStore& store) {
        app::SimRunOptions options;
        options.setup.assetRoot = assets.root();
        options.policy = policy;
        options.seconds = hours * 3600.0;
        app::SimResult result = app::RunSimulation(options, store);
        EXPECT_TRUE(result.ok) << result.error;
        return result;
    }

    sim_test::FixtureAssets assets{sim_test::SmallWorld()};
};

TEST_F(SimPolicyTest, TheIdlePlayerComesOnceADayForTwoMinutesBuysWhatItCanAndWatchesNoAds) {
    engine::MemoryKeyValueStore store;
    const app::SimResult result = Run("idle", 48.0, store);
    // The install, then one session a day (about 19:00): two or three sessions of two minutes.
    EXPECT_GE(result.milestones.inGame, 2 * 120.0);
    EXPECT_LE(result.milestones.inGame, 3 * 120.0 + 2.0);
    EXPECT_EQ(result.milestones.ads, 0);
    ASSERT_TRUE(result.milestones.firstUpgrade);
    EXPECT_LT(*result.milestones.firstUpgrade, 30.0);
    EXPECT_GT(result.samples.back().levels, 3) << "the time away paid for nothing";
}

TEST_F(SimPolicyTest, TheActivePlayerBuildsTheWorldHiresSignsInAndClaimsMissions) {
    engine::MemoryKeyValueStore store;
    const app::SimResult result = Run("active", 2.0, store);
    const app::SimSample& last = result.samples.back();
    EXPECT_EQ(last.floors, 3);
    EXPECT_GT(last.levels, 30);
    EXPECT_GE(last.ceos, 1);  // the first hire is free
    ASSERT_TRUE(result.milestones.firstUpgrade);
    EXPECT_LT(*result.milestones.firstUpgrade, 30.0);
    EXPECT_TRUE(result.milestones.worldFinished.contains(101));
    EXPECT_EQ(store.GetInt("SignInDay", 0), 1);
    EXPECT_EQ(store.GetInt("MissionState_1", 0), 2) << "reach floor 3 of factory 1: claimed";
    EXPECT_GT(store.GetInt("HireCEOCount", 0), 0);
}

// Sessions by the clock: the install is played at once, then the player comes at its times of day (each
// jittered) for its session length; every return goes through the game's return path and pays the time
// away, and one longer than half an hour is a cold start.
TEST_F(SimPolicyTest, SessionPlayersComeAtTheirTimesOfDayAndArePaidForTheTimeAway) {
    struct Case {
        const char* policy;
        int sessionsADay;
        double length;
    };
    for (const Case& c : {Case{"casual", 3, 300.0}, Case{"engaged", 4, 1200.0}}) {
        SCOPED_TRACE(c.policy);
        engine::MemoryKeyValueStore store;
        const app::SimResult result = Run(c.policy, 48.0, store);
        const app::SimMilestones& m = result.milestones;
        // Two days from 8:00: the install and 2 × sessionsADay sessions, give or take one at either end.
        EXPECT_GE(m.inGame, (2 * c.sessionsADay - 1) * c.length);
        EXPECT_LE(m.inGame, (2 * c.sessionsADay + 2) * c.length + 2.0);
        ASSERT_GE(m.returns.size(), static_cast<size_t>(2 * c.sessionsADay - 1));
        int longGaps = 0;
        for (const app::SimReturn& r : m.returns)
            longGaps += r.away > 1800.0 ? 1 : 0;
        EXPECT_EQ(m.coldStarts, longGaps) << "a return after more than 30 min is a new start";
        EXPECT_GE(longGaps, 2 * c.sessionsADay - 2);
        for (const app::SimReturn& r : m.returns) {
            if (r.away < 120.0) continue;  // a session that began as the one before ended
            EXPECT_GT(r.pools, 0.0) << "a return at " << r.time << " paid no pool share";
            EXPECT_GT(r.offered, 0.0) << "no offline window at " << r.time;
        }
        EXPECT_GT(m.awayIncome, 0.0);
        EXPECT_GT(m.ads, 0) << "the offline offer is taken for an ad";
        EXPECT_GT(result.samples.back().levels, 3);
    }
}

TEST_F(SimPolicyTest, SpendingDiamondsOnBoostsStacksEveryKindTheShopSells) {
    engine::MemoryKeyValueStore store;
    store.SetString("Diamond", "205");  // x2, x4, x10 and x100 at once
    app::SimRunOptions options;
    options.setup.assetRoot = assets.root();
    options.diamonds = app::DiamondUse::ShopBoosts;
    options.seconds = 120.0;
    options.sampleEvery = 10.0;
    const app::SimResult result = app::RunSimulation(options, store);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FLOAT_EQ(result.samples.at(1).boostMul, 116.0f);
    EXPECT_EQ(result.samples.at(1).boosts, 4);
    EXPECT_EQ(result.samples.back().ceos, 0) << "no diamonds went to CEOs";
}

TEST_F(SimPolicyTest, TheSameSeedWritesTheSameSeriesAndAnotherSeedAnother) {
    auto csv = [&](uint64_t seed) {
        app::SimRunOptions options;
        options.setup.assetRoot = STACKWORKS_ASSET_DIR;
        options.setup.seed = seed;
        options.seconds = 900.0;
        options.sampleEvery = 10.0;
        engine::MemoryKeyValueStore store;
        const app::SimResult result = app::RunSimulation(options, store);
        EXPECT_TRUE(result.ok) << result.error;
        std::ostringstream out;
        app::WriteCsv(result, out);
        return out.str();
    };
    const std::string first = csv(11);
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(csv(11), first);
    EXPECT_NE(csv(12), first);
}

}  // namespace
