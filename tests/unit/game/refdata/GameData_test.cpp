/*
 * Checks the content of the shipped tables rather than the loader. One load at suite start fills
 * the static caches, and the tests then read them for ranges, ordering, links between tables and
 * the pace of the game's economy. A changed table row can therefore fail a test here with no
 * change in code. The tests share the caches and must leave them as they found them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"
#include "unit/game/refdata/RefDataFixture.h"

namespace {

// The shipped tables, loaded the way the game loads them.
class GameData : public ::testing::Test {
protected:
    // Runs once for the suite, since the caches are static. They are cleared first so that rows
    // left by another suite cannot mix with the shipped ones.
    static void SetUpTestSuite() {
        RefDataMgr::ClearAll();
        // Without a text source the tables are read from the asset root set next.
        RefDataMgr::SetTextSource(nullptr);
        RefDataMgr::SetAssetRoot(ShippedAssets());
        engine::LogCapture capture;
        engine::RoutineRunner runner;
        runner.Start(RefDataMgr::Instance().Init());
        // Init finishes inside Start without waiting for a frame, so the errors of the whole load
        // are captured by now. The capture ends with this function, hence the static copy.
        errors = capture.Count(engine::LogLevel::Error);
    }
    static void TearDownTestSuite() { RefDataMgr::ClearAll(); }
    // Starts at -1 so that the check for zero errors cannot pass if the load never ran.
    static inline int errors = -1;
};

TEST_F(GameData, LoadsWithoutAMessage) {
    EXPECT_EQ(errors, 0);
}

TEST_F(GameData, FiveWorldsOfFiveFactoriesEndingWithTheWorldWithoutPortal) {
    ASSERT_EQ(RefWorld::cacheMap.size(), 5u);
    int world = 101;
    for (const auto& [id, row] : RefWorld::cacheMap) {
        EXPECT_EQ(id, world);
        // Five factories a world: world 103 has factories 11 to 15.
        EXPECT_EQ(row->StartFactory, (world - 101) * 5 + 1);
        EXPECT_EQ(row->EndFactory, (world - 101) * 5 + 5);
        EXPECT_FALSE(row->WorldName.empty());
        ++world;
    }
    EXPECT_EQ(RefWorld::cacheMap.begin()->first, 101);  // a new game starts there
}

TEST_F(GameData, WorldThemesPickTheProducts) {
    EXPECT_EQ(RefFloor::GetRef(1)->ProductType, ProductType::Emoji);
    EXPECT_EQ(RefFloor::GetRef(51)->ProductType, ProductType::Cow);
    EXPECT_EQ(RefFloor::GetRef(101)->ProductType, ProductType::Sheep);
    std::set<ProductType> mixed;
    // Steps of ten take one floor from each of the ten factories in the last two worlds, which
    // between them must use three different products.
    for (int floor = 151; floor <= 250; floor += 10)
        mixed.insert(RefFloor::GetRef(floor)->ProductType);
    EXPECT_EQ(mixed.size(), 3u);
    // Animal factories show their animals.
    EXPECT_FALSE(RefMap::GetRef(1)->ShowZoo);
    // Factory 6 holds floors 51 to 60, the first cow floors.
    EXPECT_TRUE(RefMap::GetRef(6)->ShowZoo);
}

// Prices and build times climb inside every world and start lower in the next (a new world opens fast,
// then slows down), and each world's dearest floor is dearer than the one before.
TEST_F(GameData, FloorsRiseInPriceFactorAndBuildTimeInsideEveryWorld) {
    ASSERT_EQ(RefFloor::cacheMap.size(), 250u);
    const RefFloor* previous = nullptr;
    int lastWorldTop = 0;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        // Ten floors a factory: floor 57 gives 56 / 10 + 1 = 6 for the factory and 56 % 10 + 1 = 7
        // for the product.
        EXPECT_EQ(floor->Factory, (id - 1) / 10 + 1);
        EXPECT_EQ(floor->ProductID, (id - 1) % 10 + 1);
        // Floors 1, 51, 101, 151 and 201 open a world and are excused from the comparison, because
        // prices and times may drop there.
        const bool worldStart = (id - 1) % 50 == 0;
        if (previous && !worldStart) {
            EXPECT_GE(floor->GrindRate, previous->GrindRate) << id;
            EXPECT_GE(floor->UnlockTime, previous->UnlockTime) << id;
        }
        // The last floor of a world stands for its dearest, as the factor never falls within a
        // world.
        if (id % 50 == 0) {
            EXPECT_GT(floor->GrindRate, lastWorldTop) << id;
            lastWorldTop = floor->GrindRate;
        }
        previous = floor.get();
    }
    EXPECT_EQ(RefFloor::GetRef(1)->UnlockTime, 0.0f);      // no build timer at first
    EXPECT_GE(RefFloor::GetRef(250)->UnlockTime, 120.0f);  // hours at the end
}

TEST_F(GameData, TheFirstUpgradeIsAffordableWithinHalfAMinute) {
    // Floor 1 at level 1: 20 per product, one product per 2 / speed seconds, each riding 3 s before it pays.
    const float speed = RefProduceSpeed::GetRef(1)->Speed;
    const double cycle = 2.0 / speed;
    // At a speed of 0.55 a cycle lasts about 3.64 s, so 27 s give 7 whole products and 140 coins.
    const double earnedBy30s = std::floor((30.0 - 3.0) / cycle) * 20.0;
    // This comes to 40 times the floor's GrindRate, so with 140 coins earned a factor of 3 is
    // still affordable and 4 is not.
    const double upgrade = 10.0 * 4 * RefFloor::GetRef(1)->GrindRate * 1;
    EXPECT_LE(upgrade, earnedBy30s);
    EXPECT_NEAR(speed, 0.55f, 0.05f);
}

TEST_F(GameData, SpeedsRiseOverAllTwentyFiveLevels) {
    ASSERT_EQ(RefProduceSpeed::cacheMap.size(), 25u);
    float previous = 0.0f;
    for (const auto& [lv, row] : RefProduceSpeed::cacheMap) {
        // Strictly faster: two levels of equal speed would fail.
        EXPECT_GT(row->Speed, previous) << lv;
        previous = row->Speed;
    }
}

TEST_F(GameData, UnitsCoverEveryFiniteAmountAndStartWithThousands) {
    // 1.8e308 is 102 divisions by 1000; a suffix shows only while the count is below the number of rows.
    EXPECT_GE(RefUnits::cacheMap.size(), 103u);
    EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
    EXPECT_EQ(RefUnits::GetRef(3)->Part, "T");
    // Row n stands for 1000 to the power n + 1, so T is 1e12 and the two-letter suffixes begin at
    // 1e15.
    EXPECT_EQ(RefUnits::GetRef(4)->Part, "aa");
    EXPECT_EQ(RefUnits::GetRef(5)->Part, "ab");
}

TEST_F(GameData, BoostsCoverTheNineKindsWithTheirMultiples) {
    const float multiples[] = {2, 4, 5, 10, 20, 50, 100, 500, 1000};
    ASSERT_EQ(RefBoost::cacheMap.size(), 9u);
    int i = 0;
    for (const auto& [id, boost] : RefBoost::cacheMap) {
        // The position in the table must equal the enum value. Reordering the rows breaks this
        // even if their multiples stay right.
        EXPECT_EQ(static_cast<int>(boost->BoostType), i);
        EXPECT_EQ(boost->Multiple, multiples[i]);
        EXPECT_GT(boost->Time, 0);
        ++i;
    }
}

TEST_F(GameData, SkillsCoverEveryKindAndHelpThePlayer) {
    std::set<CEOSkillType> kinds;
    for (const auto& [id, skill] : RefCEOSkill::cacheMap) {
        kinds.insert(skill->CEOSkillType);
        EXPECT_NE(skill->Desc.find("{0}"), std::string::npos) << id;
        // These four kinds reduce a price or a time, so their Add must be negative; for the other
        // kinds it must not be.
        const bool lowers = skill->CEOSkillType == CEOSkillType::UpgradePrice1 ||
                            skill->CEOSkillType == CEOSkillType::UpgradePrice2 ||
                            skill->CEOSkillType == CEOSkillType::FactorTime ||
                            skill->CEOSkillType == CEOSkillType::FloorTime;
        EXPECT_EQ(skill->Add < 0, lowers) << id;
    }
    // The set drops repeats, so several skills of one kind do not hide a kind that has none.
    EXPECT_EQ(kinds.size(), EnumNames<CEOSkillType>::entries.size());
}

TEST_F(GameData, TheShopSellsTimeWarpsAndBoostsForDiamondsAndGivesTaskRewards) {
    int timeWarps = 0, boosts = 0, taskItems = 0;
    for (const auto& [id, item] : RefShop::cacheMap) {
        if (item->UnLockType == UnLockType::Task) {
            ++taskItems;
            // For a task item Param is a task's key, while for a diamond item it is the price. The
            // assertion stops the test before the row is dereferenced below.
            ASSERT_NE(RefTask::GetRef(item->Param), nullptr);
            // Tasks count signed-in days, so the ladder must be long enough.
            EXPECT_LE(RefTask::GetRef(item->Param)->Condition, static_cast<int>(RefSign::cacheMap.size()));
        } else {
            EXPECT_EQ(item->UnLockType, UnLockType::Diamond) << id;
            EXPECT_GT(item->Param, 0);
        }
        if (item->ItemType == ItemType::TimeWarp) ++timeWarps;
        if (item->ItemType == ItemType::Boost) {
            ++boosts;
            // For a boost item Value is a key into the boost table, so a missing row would leave
            // the item with nothing to give.
            EXPECT_NE(RefBoost::GetRef(item->Value), nullptr);
        }
    }
    EXPECT_GE(timeWarps, 3);
    EXPECT_GE(boosts, 1);
    EXPECT_GE(taskItems, 1);
    EXPECT_EQ(RefSign::cacheMap.size(), 30u);
    EXPECT_EQ(RefSpin::cacheMap.size(), 8u);
}

TEST_F(GameData, MissionsPayDiamondsAndNameRealFactories) {
    EXPECT_GE(RefMission::cacheMap.size(), 35u);
    for (const auto& [id, mission] : RefMission::cacheMap) {
        EXPECT_EQ(mission->RewardType, RewardType::Diamond);
        EXPECT_GT(mission->RewardValue, 0);
        // A mission with factory 0 is tied to no factory, so there is nothing to look up.
        if (mission->FactorId != 0) {
            EXPECT_NE(RefMap::cacheMap.Find(mission->FactorId), nullptr) << id;
        }
    }
}

}  // namespace
