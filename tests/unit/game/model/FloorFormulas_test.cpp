/*
 * Checks the money, price and time rules of single floors against figures worked out by hand. A
 * test seeds the store with floor and CEO levels, starts the model so that it loads them, then
 * reads results from the floor's getters or from fields filled at start-up. Ten floors make a
 * factory and five factories a world, so floor 11 opens factory 2 and floor 51 opens world 102.
 * The step thresholds are tested without a model, and the last test pushes the amounts to the far
 * end of the floor table.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/TimeMgr.h"
#include "game/refdata/RefProduceSpeed.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// Floors and CEOs at stored levels, then the economy started on them.
class FloorFormulas : public ModelTest {
protected:
    // Levels must be in the store before StartModel, because the model picks them up while
    // starting. A floor or CEO left out of the maps gets no key here, which the tests use for
    // locked floors and unhired CEOs.
    void Start(const std::map<int, int>& floorLevels, const std::map<int, int>& ceoLevels = {}) {
        for (const auto& [floor, lv] : floorLevels)
            store.SetInt(LevelKey(floor), lv);
        for (const auto& [ceo, lv] : ceoLevels)
            store.SetInt("CEOLv_" + std::to_string(ceo), lv);
        StartModel();
    }
};

// 1 + an addition, in single precision as the rules form it.
double F(float addition) {
    // The sum is rounded to float before it is widened. 1.0f + 0.1f is about 1.100000024, and a
    // sum formed in double would miss EXPECT_DOUBLE_EQ, which tolerates only four units in the
    // last place.
    return static_cast<double>(1.0f + addition);
}

// One row for both parameterised suites below: the floor, its stored level, the CEOs in play and
// the amount expected from the getter under test.
struct FloorCase {
    const char* name;
    int floor;
    int lv;
    std::map<int, int> ceos;  // CEO index -> level
    double expected;
};
// Names the case in test listings and failure messages.
void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << c.name;
}

// The gain is 10^(floor - 1) × (7 × level + 3) × profits × 2. Floor 3 at level 5 gives 100 × 38 ×
// 2 = 7600. Level 0 is a case of its own: it must give 0, although the bracket alone would still
// leave 3.
class GainPerProduct : public FloorFormulas, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(GainPerProduct, IsTenToTheFloorTimesSevenLevelsPlusThreeTimesProfitsTimesTwo) {
    const FloorCase& c = GetParam();
    Start({{c.floor, c.lv}}, c.ceos);
    EXPECT_DOUBLE_EQ(Floor(c.floor).GetGain(), c.expected);
    // The stored field has to agree with the freshly computed value right after start-up.
    EXPECT_DOUBLE_EQ(Floor(c.floor).gain, c.expected);
}

// CEO 1 has Profits +0.05 per level, CEO 7 Profits +0.1; CEO 12 Profits +0.1 and UpgradePrice2 -0.02.
INSTANTIATE_TEST_SUITE_P(
    Floors, GainPerProduct,
    ::testing::Values(FloorCase{"FirstFloorLevelOne", 1, 1, {}, 20},
                      FloorCase{"ThirdFloorLevelFive", 3, 5, {}, 7600},
                      FloorCase{"LockedFloorEarnsNothing", 2, 0, {}, 0},
                      FloorCase{"ProfitsCeoAtLevelTwo", 1, 1, {{1, 2}}, 20 * F(0.1f)},
                      FloorCase{"TwoProfitsCeosAddUp", 2, 3, {{1, 1}, {7, 2}}, 10 * 24 * F(0.05f + 0.2f) * 2},
                      FloorCase{"UnhiredCeoAddsNothing", 3, 5, {{1, 0}}, 7600}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The price is 10^floor × 4 × grind rate × level × skill factor. Floor 3 has grind rate 2, so
// level 5 costs 1000 × 4 × 2 × 5 = 40000, and CEO 2 at level 3 lowers that by 6% to 37600. The
// cases place position 3 under UpgradePrice1 and positions 7 and 10 under UpgradePrice2.
class UpgradePrice : public FloorFormulas, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(UpgradePrice, IsTenToTheFloorTimesFourTimesGrindRateTimesLevelTimesThePositionsSkill) {
    const FloorCase& c = GetParam();
    Start({{c.floor, c.lv}}, c.ceos);
    EXPECT_DOUBLE_EQ(Floor(c.floor).GetUpgradeCost(), c.expected);
}

// CEO 2: UpgradePrice1 -0.02 per level; CEO 8: UpgradePrice1 -0.01 and UpgradePrice2 -0.01.
INSTANTIATE_TEST_SUITE_P(
    Floors, UpgradePrice,
    ::testing::Values(FloorCase{"FirstFloorLevelOne", 1, 1, {}, 40},
                      FloorCase{"ThirdFloorLevelFive", 3, 5, {}, 1000.0 * 4 * 2 * 5},
                      FloorCase{"LevelZeroCostsNothingHere", 2, 0, {}, 0},
                      FloorCase{"LowerPositionsReadUpgradePriceOne", 3, 5, {{2, 3}}, 40000 * F(-0.02f * 3)},
                      FloorCase{"UpperPositionsIgnoreUpgradePriceOne", 7, 2, {{2, 3}}, 1e7 * 4 * 3 * 2},
                      FloorCase{
                          "UpperPositionsReadUpgradePriceTwo", 7, 2, {{8, 1}}, 1e7 * 4 * 3 * 2 * F(-0.01f)},
                      FloorCase{"PositionTenIsAnUpperPosition", 10, 1, {{8, 2}}, 1e10 * 4 * 3 * F(-0.02f)}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FloorFormulas, UnlockPriceIsFreeOnlyForTheGamesAndTheWorldsFirstFloor) {
    Start({});
    struct Case {
        int floor;
        double expected;
    };
    // Paid floors cost 2 × 10^(floor + 1) × (grind rate of the floor before + 1). Floor 2
    // therefore costs 2000 × (1 + 1) = 4000.
    const Case cases[] = {
        {1, 0},                 // the very first floor of the game
        {2, 2000.0 * 2},        // p = 10^3, previous grind rate 1
        {11, 2e12 * 4},         // first floor of factory 2 is not the world's first: previous grind rate 3
        {12, 1e14},             // 2 × 10^13 × (4 + 1)
        {51, 2e52 * (11 + 1)},  // factory 6 starts world 102, but the current world is 101
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        EXPECT_DOUBLE_EQ(Floor(c.floor).GetUnlockCost(), c.expected);
    }
}

// The free floor moves with the current world. In world 102 floor 51 costs nothing, while the next
// floor, and floor 61 as the start of the world's second factory, keep a price.
TEST_F(FloorFormulas, TheFirstFloorOfTheCurrentWorldsFirstFactoryIsFree) {
    store.SetInt("CurWorldID", 102);
    Start({});
    EXPECT_EQ(Floor(51).GetUnlockCost(), 0.0);
    EXPECT_GT(Floor(52).GetUnlockCost(), 0.0);
    EXPECT_GT(Floor(61).GetUnlockCost(), 0.0);
}

TEST_F(FloorFormulas, CeoSkillsDoNotChangeTheUnlockPrice) {
    // CEOs 2 and 8 lower upgrade prices and CEO 1 raises profits; none of these may leak into the
    // unlock price, which stays at the 1e14 of the test above.
    Start({}, {{2, 5}, {8, 5}, {1, 5}});
    EXPECT_DOUBLE_EQ(Floor(12).GetUnlockCost(), 1e14);
}

TEST_F(FloorFormulas, BuildTimeReadsFactorTimeForAFactorysFirstFloorAndFloorTimeForTheOthers) {
    // CEO 3: FloorTime -0.03 per level; CEO 6: FactorTime -0.03 per level.
    Start({}, {{3, 2}, {6, 1}});
    // Build times are in minutes. Floor 4 is an ordinary floor, so CEO 3 at level 2 takes off 2 ×
    // 0.03; floor 11 opens a factory, so CEO 6 at level 1 takes off 0.03 instead.
    EXPECT_FLOAT_EQ(Floor(4).unlockTime, 1.0f * (1.0f - 0.06f));
    EXPECT_FLOAT_EQ(Floor(11).unlockTime, 3.0f * (1.0f - 0.03f));
    EXPECT_FLOAT_EQ(Floor(21).GetUnlockTime(), 10.0f * (1.0f - 0.03f));
    EXPECT_FLOAT_EQ(Floor(22).GetUnlockTime(), 10.0f * (1.0f - 0.06f));
    EXPECT_EQ(Floor(2).unlockTime, 0.0f);
}

TEST_F(FloorFormulas, SkipPriceIsFiveDiamondsPerWholeMinuteLeftPlusFive) {
    // Floor 22 builds for 10 minutes.
    Start({});
    FloorInfo& floor = Floor(22);
    floor.SetStartUnlockTime(TimeMgr::Instance().GetTimeStamp(true));
    struct Case {
        double elapsed;
        double price;
    };
    // Seconds left are cut down to whole minutes. After 59 s there are 541 s left, which count as
    // 9 minutes and cost 9 × 5 + 5 = 50; after 61 s the 539 s left count as 8 and cost 45. Past
    // the end the price stays at 5 and does not go below it.
    const Case cases[] = {{0, 55}, {59, 50}, {60, 50}, {61, 45}, {570, 5}, {599, 5}, {600, 5}, {900, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        floor.SetStartUnlockTime(TimeMgr::Instance().GetTimeStamp(true) - static_cast<int64_t>(c.elapsed));
        EXPECT_EQ(floor.GetSkipCost(), c.price);
    }
}

TEST_F(FloorFormulas, BuildProgressIsZeroWithoutATimerAndClampedToOne) {
    Start({});
    FloorInfo& floor = Floor(22);
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 0.0f);
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    // 150 s of the 600 s build make 0.25.
    floor.SetStartUnlockTime(now - 150);
    EXPECT_FLOAT_EQ(floor.GetUnlockTimeProgress(), 0.25f);
    floor.SetStartUnlockTime(now - 6000);
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 1.0f);
    floor.SetStartUnlockTime(now + 100);  // a clock set back
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 0.0f);
}

TEST_F(FloorFormulas, ProductionCycleFollowsTheLevelsSpeed) {
    Start({{1, 1}, {2, 6}});
    EXPECT_FLOAT_EQ(Floor(1).speed, 0.55f);
    EXPECT_FLOAT_EQ(Floor(1).productTime, 2.0f / 0.55f);  // 3.636 s
    // A cycle lasts 2 / speed seconds, and the animation gets what remains after a 1.5 s share
    // that shrinks as speed grows over the base 0.55. At level 6 that is 2.717 - 1.121, about 1.6
    // s.
    EXPECT_FLOAT_EQ(Floor(1).animPlayTime, 2.0f / 0.55f - 1.5f);
    EXPECT_FLOAT_EQ(Floor(2).productTime, 2.0f / 0.736f);
    EXPECT_FLOAT_EQ(Floor(2).animPlayTime, 2.0f / 0.736f - 1.5f / (0.736f / 0.55f));
    EXPECT_FLOAT_EQ(Floor(3).GetSpeed(), 0.55f);  // locked floors report the base speed
}

TEST_F(FloorFormulas, AStoredLevelAboveTheSpeedTableIsHeldAtItsHighestLevel) {
    engine::LogCapture log;
    Start({{1, 99'999'999}});
    int highest = 0;
    float speed = 0.0f;
    // The top level is searched for in the table, so the test does not depend on the map's order
    // or on the number of rows.
    for (const auto& [lv, row] : RefProduceSpeed::cacheMap) {
        if (lv > highest) {
            highest = lv;
            speed = row->Speed;
        }
    }
    ASSERT_GT(highest, 0);
    EXPECT_EQ(Floor(1).Lv(), highest);
    EXPECT_FLOAT_EQ(Floor(1).speed, speed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, LevelKey(1)));
}

TEST(StepLevel, CountsTheThresholdsTheLevelHasReached) {
    struct Case {
        int lv, result, preLv, nextLv;
    };
    // The thresholds are 1, 5, 10, 15 and 25. Level 9 has reached two of them, so the result is 2
    // with 5 behind and 10 ahead. From 25 on both bounds are 25, and a level below 1 reads as 0
    // with bounds 0 and 1.
    const Case cases[] = {{0, 0, 0, 1},    {1, 1, 1, 5},    {4, 1, 1, 5},    {5, 2, 5, 10},
                          {9, 2, 5, 10},   {10, 3, 10, 15}, {14, 3, 10, 15}, {15, 4, 15, 25},
                          {24, 4, 15, 25}, {25, 5, 25, 25}, {40, 5, 25, 25}, {-3, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        // Starting at -1, which no case expects, exposes an output that was not written.
        int preLv = -1;
        int nextLv = -1;
        EXPECT_EQ(FactoryMgr::GetStepLv(c.lv, preLv, nextLv), c.result);
        EXPECT_EQ(preLv, c.preLv);
        EXPECT_EQ(nextLv, c.nextLv);
    }
}

TEST_F(FloorFormulas, StarLevelAndMaxFollowTheLevel) {
    Start({{1, 4}, {2, 5}, {3, 24}, {4, 25}});
    EXPECT_EQ(Floor(1).curStepLv, 1);
    EXPECT_EQ(Floor(2).curStepLv, 2);
    EXPECT_EQ(Floor(3).curStepLv, 4);
    EXPECT_FALSE(Floor(3).IsMax());
    EXPECT_EQ(Floor(4).curStepLv, 5);
    EXPECT_TRUE(Floor(4).IsMax());
    EXPECT_EQ(Floor(5).curStepLv, 0);
}

TEST_F(FloorFormulas, AmountsStayFiniteAtTheLargestReachableFloorWithEveryCeoMaxed) {
    std::map<int, int> ceos;
    for (int index = 1; index <= 12; ++index)
        ceos[index] = 5;
    std::map<int, int> floors;
    for (const auto& [id, row] : RefFloor::cacheMap)
        floors[id] = 25;
    store.SetInt("CurWorldID", 105);
    store.SetInt("CurFactoryID", 21);
    Start(floors, ceos);
    // The row count doubles as the id of the last floor, which works while ids run from 1 without
    // gaps.
    const int last = RefFloor::cacheMap.size();
    FloorInfo& top = Floor(last);
    EXPECT_EQ(last, 250);
    for (double value : {top.GetGain(), top.GetUpgradeCost(), top.GetUnlockCost(), top.GetSecondIncome(),
                         Factories().secondIncome}) {
        EXPECT_TRUE(std::isfinite(value)) << value;
        EXPECT_GT(value, 0.0);
    }
    // An hour of boosted, fully tapped production of the whole last world still fits a double.
    Factories().OpenBoost({});
    for (const auto& [id, factory] : Factories().factoryDic) {
        for (const auto& [floorID, floor] : factory->floorDic) {
            for (int i = 0; i < 12; ++i)
                floor->Acc();
        }
    }
    Run(3600, 0.5f);
    EXPECT_TRUE(std::isfinite(Factory(25).Coin()));
    EXPECT_GT(Factory(25).Coin(), 0.0);
    Factories().TotalCollect();
    EXPECT_TRUE(std::isfinite(Wallet().Gold()));
    // The saved text must survive too: std::stod throws if the number is out of range for a
    // double.
    EXPECT_TRUE(std::isfinite(std::stod(store.GetString("Gold", "0"))));
}

}  // namespace
