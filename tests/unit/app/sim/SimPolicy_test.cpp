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

TEST_F(SimPolicyTest, TheIdlePlayerTakesTheFreeFloorCollectsAndNeverSpends) {
    engine::MemoryKeyValueStore store;
    const app::SimResult result = Run("idle", 2.0, store);
    ASSERT_FALSE(result.samples.empty());
    double gold = 0.0;
    for (const app::SimSample& s : result.samples) {
        EXPECT_GE(s.gold, gold) << "spent at " << s.time;
        gold = s.gold;
        EXPECT_LE(s.levels, 1) << "bought a level at " << s.time;
        EXPECT_EQ(s.ceos, 0);
        EXPECT_TRUE(s.inGame);
    }
    EXPECT_GT(gold, 0.0) << "collected nothing";
    EXPECT_EQ(result.milestones.floorBuilt.size(), 1u);
    EXPECT_FALSE(result.milestones.firstUpgrade);
    EXPECT_DOUBLE_EQ(result.milestones.inGame, 2.0 * 3600.0);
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

TEST_F(SimPolicyTest, TheCasualPlayerComesFourTimesADayForFiveMinutesAndIsPaidForTheTimeAway) {
    engine::MemoryKeyValueStore store;
    const app::SimResult result = Run("casual", 24.0, store);
    // Four sessions of five minutes; the run starts at 8:00, in the first one.
    EXPECT_NEAR(result.milestones.inGame, 4 * 300.0, 60.0);
    // Each return is a row taken out of the game; the session after it buys with what the time away paid.
    int returns = 0;
    int paidReturns = 0;
    for (size_t i = 1; i < result.samples.size(); ++i) {
        if (result.samples[i - 1].inGame || !result.samples[i].inGame) continue;
        ++returns;
        if (result.samples[i].levels > result.samples[i - 1].levels) ++paidReturns;
    }
    // Sessions start up to a quarter of an hour early or late: the first may begin after 8:00, and the next
    // morning's before the day is over.
    EXPECT_GE(returns, 3);
    EXPECT_LE(returns, 5);
    EXPECT_GE(paidReturns, 1) << "no session bought anything with the time away";
    EXPECT_GT(result.samples.back().levels, 3);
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
