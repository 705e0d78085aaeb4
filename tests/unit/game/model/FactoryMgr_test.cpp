/*
 * Checks how the player moves between factories and worlds, and how the factories' pools and
 * incomes add up. Factory n owns floors 10(n - 1) + 1 to 10n, and five factories make a world: 1
 * to 5 belong to world 101, 6 to 10 to world 102. Each test seeds the store through Start, which
 * then loads the model, and goes on to drive floors, factories or messages directly. Recorders are
 * set up before Start where startup itself must stay silent.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/refdata/RefWorld.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

class FactoryMgrTest : public ModelTest {
protected:
    // Everything has to be in the store before StartModel, which reads it. A world of 0 leaves the
    // key out, so the default world 101 applies; floors not listed stay locked.
    void Start(int world, int factory, const std::map<int, int>& floorLevels = {}) {
        if (world != 0) store.SetInt("CurWorldID", world);
        store.SetInt("CurFactoryID", factory);
        for (const auto& [floor, lv] : floorLevels)
            store.SetInt(LevelKey(floor), lv);
        StartModel();
    }
};

TEST_F(FactoryMgrTest, NeighbourFactoriesStayInsideTheWorldAndNeedTheCurrentOneUnlocked) {
    // Floors 51 to 91 are the first floors of factories 6 to 10, so the whole world is open and a
    // 0 for its edge factories comes from the world's limits, not from a lock.
    Start(102, 6, {{51, 1}, {61, 1}, {71, 1}, {81, 1}, {91, 1}});
    struct Case {
        int cur;
        bool right;
        int expected;
    };
    const Case cases[] = {
        {6, false, 0},  // the world's first factory has nobody to its left
        {7, false, 6}, {6, true, 7},
        {9, true, 10}, {10, true, 0},  // the world's last factory: the portal's place
        {5, true, 0},  // cur + 1 lies inside the world, but factory 5 is of another world and still locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + (c.right ? " right" : " left"));
        EXPECT_EQ(Factories().GetNextID(c.cur, c.right), c.expected);
    }
}

TEST_F(FactoryMgrTest, TheRightNeighbourWaitsForTheCurrentFactorysFirstFloor) {
    Start(0, 1);
    EXPECT_EQ(Factories().GetNextID(1, true), 0);
    Floor(1).Upgrade(true, false);
    EXPECT_EQ(Factories().GetNextID(1, true), 2);
    // Factory 2 can be visited now, but its own first floor is still locked, which closes the way
    // to factory 3.
    EXPECT_EQ(Factories().GetNextID(2, true), 0);
}

TEST_F(FactoryMgrTest, PortalsLeadThroughTheWorldsUntilTheLastOne) {
    MsgRecorder bus;
    bus.Listen<SendType::FactoryChange, SendType::WorldChange>();
    Start(0, 5);
    // No floor is unlocked in this save, so the portal does not depend on progress.
    EXPECT_TRUE(Factories().HasPortal());
    Factories().NextWorld();
    EXPECT_EQ(Factories().CurWorldID(), 102);
    // A new world is entered at its first factory, and the factory change is announced ahead of
    // the world change.
    EXPECT_EQ(Factories().CurFactoryID(), 6);
    EXPECT_EQ(store.GetInt("CurWorldID", 0), 102);
    EXPECT_EQ(store.GetInt("CurFactoryID", 0), 6);
    EXPECT_EQ(Factories().refWorld->Index, 102);
    EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::FactoryChange, SendType::WorldChange}));
    for (int world = 103; world <= 105; ++world)
        Factories().NextWorld();
    EXPECT_EQ(Factories().CurWorldID(), 105);
    // Worlds hold five factories, so the fifth begins at 4 × 5 + 1 = 21.
    EXPECT_EQ(Factories().CurFactoryID(), 21);
    EXPECT_FALSE(Factories().HasPortal());
}

TEST_F(FactoryMgrTest, APortalWithoutANextWorldLeavesThePlayerWhereTheyAre) {
    Start(105, 21);
    engine::LogCapture capture;
    Factories().NextWorld();
    EXPECT_EQ(Factories().CurWorldID(), 105);
    EXPECT_EQ(Factories().CurFactoryID(), 21);
    // The failed lookup of 106 must not replace the current world's row, which later code goes on
    // reading through this pointer.
    ASSERT_NE(Factories().refWorld, nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefWorld key:106"));
}

TEST_F(FactoryMgrTest, OnlyTheCurrentWorldsFactoriesProduceAndAreCollected) {
    // Floor 21 belongs to factory 3 in world 101 and floor 51 to factory 6 in world 102, so both
    // have income but one lies outside the current world.
    Start(102, 6, {{21, 3}, {51, 3}});
    Factory(3).AddCoin(100);
    Run(20.0);
    EXPECT_EQ(Factory(3).Coin(), 100.0);  // factory 3 does not advance
    EXPECT_GT(Factory(6).Coin(), 0.0);
    EXPECT_GT(Factory(3).secondIncome, 0.0);  // though its income still counts
    EXPECT_DOUBLE_EQ(Factories().secondIncome, Factory(3).secondIncome + Factory(6).secondIncome);
    // Taken before collecting, which empties the pool; gold starts at zero, so it must end up
    // equal to this figure.
    const double pool6 = Factory(6).Coin();
    Factories().TotalCollect();
    EXPECT_EQ(Wallet().Gold(), pool6);
    EXPECT_EQ(Factory(3).Coin(), 100.0);
}

TEST_F(FactoryMgrTest, PoolsAreSavedAtTheSaveStepAndCollectionOnly) {
    Start(0, 1, {{1, 1}, {11, 1}});
    Factory(1).AddCoin(1234.6);
    Factory(2).AddCoin(10);
    EXPECT_FALSE(store.HasKey("Factory1_Coin"));
    Factories().SaveData();
    EXPECT_EQ(store.GetString("Factory1_Coin", ""), "1235");
    EXPECT_EQ(store.GetString("Factory2_Coin", ""), "10");
    // The save step writes untouched pools too, those of other worlds included.
    EXPECT_EQ(store.GetString("Factory7_Coin", ""), "0");
}

TEST_F(FactoryMgrTest, AFloorLevelRefreshesEveryFactorysIncomeButATapOnlyItsOwn) {
    Start(0, 1, {{1, 1}, {11, 1}});
    const double before = Factories().secondIncome;
    // Floor 11 is the first floor of factory 2. The tap refreshes that factory's figure and leaves
    // the manager's sum as it was.
    Floor(11).Acc();
    EXPECT_GT(Factory(2).secondIncome, 0.0);
    EXPECT_EQ(Factories().secondIncome, before);  // the total waits for the next recomputation
    Floor(12).Upgrade(true, true);
    // The level change recomputes the sum, which now takes in the tap as well as the new floor.
    EXPECT_DOUBLE_EQ(Factories().secondIncome, Factory(1).secondIncome + Factory(2).secondIncome);
    EXPECT_GT(Factories().secondIncome, before);
}

TEST_F(FactoryMgrTest, OfflineTimeFillsEveryProducingFactorysPoolAtTheRewardShare) {
    Start(0, 1, {{1, 1}, {51, 1}});
    const double income1 = Factory(1).secondIncome;
    const double income6 = Factory(6).secondIncome;
    // Sent straight to the factories, so the 300 second limit seen in the clock tests does not
    // apply here and the full 1000 s count.
    Send::SendMsg(SendType::OfflineTimeGain, int64_t{1000});
    // A tenth is paid: at 5.5 a second, 1000 s give about 550. The factor stays a float because
    // 0.1f and 0.1 differ by more than the comparison allows.
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), income1 * 1000 * 0.1f);
    EXPECT_DOUBLE_EQ(Factory(6).Coin(), income6 * 1000 * 0.1f);  // every world takes part
    EXPECT_EQ(Factory(2).Coin(), 0.0);
    Send::SendMsg(SendType::OfflineTimeGain, int64_t{-50});  // a clock set back earns nothing
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), income1 * 1000 * 0.1f);
}

TEST_F(FactoryMgrTest, UnlockEverythingOpensEveryFloorWithoutPaymentOrTimer) {
    MsgRecorder bus;
    bus.Listen<SendType::RefreshNewWorld>();
    Start(0, 1);
    // A small odd balance that would show up any charge.
    Wallet().SetGold(7);
    Factories().UnlockAll();
    for (const auto& [id, factory] : Factories().factoryDic) {
        EXPECT_TRUE(factory->IsFinished()) << id;
        EXPECT_EQ(factory->GetLastFloor(false), nullptr);
        // The last floor of factory n has the number 10n, for example 30 for factory 3.
        EXPECT_EQ(factory->GetLastFloor(true), factory->floorDic.Find(id * 10));
    }
    EXPECT_EQ(Wallet().Gold(), 7.0);
    EXPECT_EQ(Floor(22).StartUnlockTime(), 0);
    EXPECT_EQ(bus.Count(SendType::RefreshNewWorld), 1);
}

TEST_F(FactoryMgrTest, TheLastUnlockedFloorIsTheOneBeforeTheFirstLockedOne) {
    // Floor 3 is left locked between open floors: the search stops at this gap, so floor 4 is not
    // reported although it has level 2.
    Start(0, 1, {{1, 3}, {2, 1}, {4, 2}});
    EXPECT_EQ(Factory(1).GetLastFloor(true), &Floor(2));
    EXPECT_EQ(Factory(1).GetLastFloor(false), &Floor(3));
    EXPECT_FALSE(Factory(1).IsFinished());
    EXPECT_TRUE(Factory(1).IsUnlock());
}

TEST_F(FactoryMgrTest, AnimationFiguresGrowWithTheFloorsLevels) {
    Start(0, 1, {{1, 4}, {2, 5}, {3, 10}, {4, 15}, {5, 24}, {6, 25}, {7, 30}});
    EXPECT_FLOAT_EQ(Factory(1).GetSpeedUpValue(), 0.5f + 0.5f + 1.0f + 1.0f);
    // Level 4 adds nothing, 5 adds 0.05, 10 adds 0.1, 15 and 24 add 0.15, 25 and 30 add 0.2, for
    // 1.85 in total; a level between two steps keeps the lower one.
    EXPECT_FLOAT_EQ(Factory(1).GetCollectAnimSpeedMul(), 1.0f + 0.05f + 0.1f + 0.15f + 0.15f + 0.2f + 0.2f);
    EXPECT_FLOAT_EQ(Factory(2).GetSpeedUpValue(), 0.0f);
    EXPECT_FLOAT_EQ(Factory(2).GetCollectAnimSpeedMul(), 1.0f);
}

TEST_F(FactoryMgrTest, ChangingTheCurrentFactoryIsStoredAndAnnounced) {
    MsgRecorder bus;
    bus.Listen<SendType::FactoryChange, SendType::FactoryCoinChange>();
    Start(0, 1);
    Factories().SetCurFactoryID(2);
    EXPECT_EQ(store.GetInt("CurFactoryID", 0), 2);
    // The pool still receives the coins; just the message is left out, so the list below holds a
    // single FactoryCoinChange, from factory 2.
    Factory(1).AddCoin(5);  // not the current factory any more: silent
    Factory(2).AddCoin(5);
    EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::FactoryChange, SendType::FactoryCoinChange}));
}

}  // namespace
