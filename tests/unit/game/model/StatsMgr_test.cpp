/*
 * Checks the lifetime figures that StatsMgr gathers while the model runs: currency earned and
 * spent, floors and levels bought, sessions, play minutes and the sampled history. The tests start
 * the model on a save, act through the wallet, the floors or the clock, and read the figures back
 * from the singleton. Values a test plants in the store must be there before StartModel.
 */
#include "game/model/StatsMgr.h"

#include <gtest/gtest.h>

#include "unit/game/model/ModelTestBed.h"

namespace {

class StatsMgrTest : public ModelTest {
protected:
    static StatsMgr& Stats() { return StatsMgr::Instance(); }
    // The game closing and starting again on the same save.
    void Restart() {
        ModelStartup::Clear();
        // Resetting the singletons drops the figures held in memory, so what Stats() reports after
        // StartModel comes from the save.
        SingletonRegistry::ResetAll();
        StartModel();
    }
};

TEST_F(StatsMgrTest, WalletChangesAddUpIntoLifetimeTotalsThatSurviveARestart) {
    StartModel();
    Wallet().AddCoin(500.0);
    Wallet().AddCoin(-120.0);
    Wallet().AddCoin(0.0);
    Wallet().AddDiamond(30.0);
    Wallet().AddDiamond(-12.0);
    Wallet().SetGold(1000.0);  // a change of +620 as any other
    // 500 - 120 leaves 380, so setting 1000 earns 620 and the total is 500 + 620 = 1120. The
    // change of zero counts on neither side.
    EXPECT_EQ(Stats().GoldEarned(), 1120.0);
    EXPECT_EQ(Stats().GoldSpent(), 120.0);
    EXPECT_EQ(Stats().DiamondEarned(), 30.0);
    EXPECT_EQ(Stats().DiamondSpent(), 12.0);
    EXPECT_EQ(Stats().Sessions(), 1);

    Restart();
    EXPECT_EQ(Stats().GoldEarned(), 1120.0);
    EXPECT_EQ(Stats().GoldSpent(), 120.0);
    EXPECT_EQ(Stats().DiamondEarned(), 30.0);
    EXPECT_EQ(Stats().DiamondSpent(), 12.0);
    EXPECT_EQ(Stats().Sessions(), 2);
    // The stored diamonds are the start, not a gain.
    Wallet().AddDiamond(1.0);
    // The save holds 30 - 12 = 18 diamonds; counting them as a gain would make this 49.
    EXPECT_EQ(Stats().DiamondEarned(), 31.0);
}

TEST_F(StatsMgrTest, BuildingAndUpgradingCountFloorsAndLevels) {
    StartModel();
    Wallet().SetGold(1e12);
    FloorInfo& first = Floor(1);
    first.Upgrade(false, false);
    first.Upgrade(false, false);
    first.Upgrade(false, false);
    // The first upgrade takes the floor from level 0 to 1 and counts both as a floor and as a
    // level.
    EXPECT_EQ(Stats().FloorsBuilt(), 1);
    EXPECT_EQ(Stats().LevelsBought(), 3);
    EXPECT_EQ(store.GetInt("StatLevelsBought", 0), 3);
}

TEST_F(StatsMgrTest, ASimulatedDayOfPlaySamplesEveryMinuteIntoTheHistory) {
    store.SetInt(LevelKey(1), 5);
    StartModel();
    ASSERT_GT(Factories().secondIncome, 0.0);
    Run(30.0, 1.0f);
    EXPECT_TRUE(Stats().History().Samples().empty()) << "no minute yet";
    EXPECT_EQ(Stats().BestIncome(), Factories().secondIncome) << "the best income follows at once";
    // A day of frames of a second: the pools fill, a collection now and then moves gold to the wallet.
    for (int hour = 0; hour < 24; ++hour) {
        Factories().TotalCollect();
        if (hour == 12) Floor(1).Upgrade(true, false);
        // The first hour is 30 seconds short because those were already played above; together the
        // hours make 86400 seconds, or 1440 minutes.
        Run(hour == 0 ? 3570.0 : 3600.0, 1.0f);
    }
    EXPECT_EQ(Stats().PlayMinutes(), 24 * 60);
    const std::vector<StatSample>& samples = Stats().History().Samples();
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), StatsHistory::kMaxSamples);
    EXPECT_EQ(samples.back().minute, 24 * 60);
    EXPECT_EQ(samples.back().income, Factories().secondIncome);
    EXPECT_EQ(samples.back().gold, Wallet().Gold());
    EXPECT_LT(samples.front().income, samples.back().income) << "the upgrade shows as a step";
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_LE(samples[i - 1].gold, samples[i].gold) << "nothing was spent";
    // The history is in the save, and a restart reads it back.
    const std::vector<StatSample> kept = samples;
    // `samples` refers into the manager that is reset here, so the comparison below needs the
    // copy.
    Restart();
    EXPECT_EQ(Stats().PlayMinutes(), 24 * 60);
    ASSERT_EQ(Stats().History().Samples().size(), kept.size());
    // Only minutes are compared, since the stored text rounds income and gold to four digits.
    EXPECT_EQ(Stats().History().Samples().back().minute, kept.back().minute);
}

TEST_F(StatsMgrTest, AnUnreadableStoredHistoryStartsAgainWithoutLosingTheFigures) {
    // Minute 2 after minute 3 runs backwards, which Decode refuses. The play minutes have their
    // own key and survive.
    store.SetString("StatHistory", "3:1:1;2:1:1");
    store.SetInt("StatPlayMinutes", 40);
    StartModel();
    EXPECT_TRUE(Stats().History().Samples().empty());
    EXPECT_EQ(Stats().PlayMinutes(), 40);
    Stats().Tick(60.0f, 5.0);
    ASSERT_EQ(Stats().History().Samples().size(), 1u);
    // One tick of 60 seconds completes a minute, and 40 + 1 = 41.
    EXPECT_EQ(Stats().History().Samples()[0].minute, 41);
}

}  // namespace
