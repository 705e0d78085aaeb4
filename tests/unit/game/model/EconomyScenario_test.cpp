/*
 * Plays through the economy from an empty store: unlocking and upgrading floors, making products,
 * collecting pools, boosts, build timers and restarts. A floor finishes a product after its cycle,
 * the product rides the belt, its coins land in the factory's pool, and collecting moves the pool
 * into the wallet's gold. Most checks sit just before and just after a computed moment, so the
 * durations passed to Run add up within a test. The fixture starts the model in SetUp, so a test
 * that seeds the store has to reset the singletons and start the model again.
 */
#include <gtest/gtest.h>

#include "game/foundation/TimeMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// A new player on the shipped tables, frame by frame at 60 frames per second.
class EconomyScenario : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        StartModel();
    }
    int64_t Now() const { return TimeMgr::Instance().GetTimeStamp(true); }
};

TEST_F(EconomyScenario, AFreshGameStartsInTheFirstWorldWithNothingUnlockedAndNothingWritten) {
    EXPECT_EQ(Factories().CurFactoryID(), 1);
    EXPECT_EQ(Factories().CurWorldID(), 101);
    ASSERT_NE(Factories().refWorld, nullptr);
    EXPECT_EQ(Factories().factoryDic.size(), 25u);
    EXPECT_EQ(Factory(1).floorDic.size(), 10u);
    EXPECT_EQ(Factories().secondIncome, 0.0);
    EXPECT_FALSE(Factory(1).IsUnlock());
    // With false the search returns the first locked floor, with true the last unlocked one, which
    // is null while all floors are locked.
    EXPECT_EQ(Factory(1).GetLastFloor(false), &Floor(1));
    EXPECT_EQ(Factory(1).GetLastFloor(true), nullptr);
    EXPECT_FALSE(store.HasKey("CurWorldID"));
    EXPECT_FALSE(store.HasKey("1_Floor_1"));
}

TEST_F(EconomyScenario, TheFirstFloorIsFreeAndPaysTwentyPerProductAfterCycleAndBelt) {
    MsgRecorder bus;
    bus.Listen<SendType::FloorEarn, SendType::FactoryCoinChange, SendType::PlayFloorAnim>();
    ASSERT_TRUE(Floor(1).CanUnlock());
    // The first flag waives the price and the second skips the build timer; with both false the
    // player pays and waits, which costs nothing here as floor 1 has neither.
    Floor(1).Upgrade(false, false);
    EXPECT_EQ(Floor(1).Lv(), 1);
    EXPECT_EQ(store.GetInt("1_Floor_1", 0), 1);
    EXPECT_EQ(Wallet().Gold(), 0.0);
    // This is 20 coins per 3.636 s cycle, or 5.5 a second; the belt delays the coins but does not
    // lower the rate. The cycle is divided in float on purpose, since a double quotient would
    // differ by more than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(Factories().secondIncome, 20.0 / (2.0f / 0.55f));

    Run(2.2);
    EXPECT_EQ(bus.Count(SendType::PlayFloorAnim), 1);  // at 2.136 s, 1.5 s before the release
    Run(4.35);                                         // 3.636 s to make the product, 3 s on the belt
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    // The runs add up to 6.55 s before this one and 6.70 s after it, on either side of the arrival
    // at 3.636 + 3 = 6.636 s.
    Run(0.15);
    EXPECT_EQ(Factory(1).Coin(), 20.0);
    ASSERT_EQ(bus.Count(SendType::FloorEarn), 1);
    EXPECT_EQ(bus.Last(SendType::FloorEarn)->args.Get<int32_t>(0), 1);
    EXPECT_EQ(bus.Last(SendType::FloorEarn)->args.Get<double>(1), 20.0);
    EXPECT_EQ(bus.Last(SendType::FactoryCoinChange)->args.Get<int32_t>(0), 1);
    // The second product arrives one cycle after the first, at about 10.27 s, and the clock now
    // stands at 10.35 s.
    Run(3.65);
    EXPECT_EQ(Factory(1).Coin(), 40.0);
    // Two products have paid by now and the list still has one entry, so its size is not a count
    // of deliveries.
    EXPECT_EQ(Floor(1).productList.size(), 1u);  // one product at a time: the belt is faster than the cycle
    EXPECT_EQ(store.GetString("Factory1_Coin", "0"), "0");  // pools are written at the save step only
}

TEST_F(EconomyScenario, CollectingMovesThePoolIntoGoldAsEarnedMoney) {
    MsgRecorder bus;
    bus.Listen<SendType::GoldChange, SendType::MissionValueAdd>();
    // Fills the pool directly, so no floor has to produce and the amounts stay exact.
    Factory(1).AddCoin(120.0);
    Factory(1).CollectCoin();
    EXPECT_EQ(Wallet().Gold(), 120.0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    EXPECT_EQ(store.GetString("Factory1_Coin", ""), "0");
    EXPECT_EQ(store.GetString("Gold", ""), "120");
    ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd}));
    EXPECT_EQ(bus.seen[0].args.Get<double>(0), 120.0);
    EXPECT_EQ(bus.seen[1].args.Get<MissionType>(0), MissionType::Earn);

    bus.seen.clear();
    Factory(1).CollectCoin();  // an empty pool: a zero change, no mission progress
    EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::GoldChange});
}

TEST_F(EconomyScenario, UpgradingChargesTheUpgradePriceAndRaisesTheGain) {
    Floor(1).Upgrade(false, false);
    // 100 covers the 40 for level 2 and leaves 60, which is short of the 80 for level 3, so the
    // last check sees a refusal for lack of gold.
    Wallet().SetGold(100);
    ASSERT_TRUE(Floor(1).CanUpgrade());
    EXPECT_EQ(Floor(1).GetUpgradeCost(), 40.0);
    Floor(1).Upgrade(false, false);
    EXPECT_EQ(Floor(1).Lv(), 2);
    EXPECT_EQ(Wallet().Gold(), 60.0);
    EXPECT_EQ(Floor(1).gain, 34.0);
    EXPECT_EQ(Floor(1).GetUpgradeCost(), 80.0);
    EXPECT_FALSE(Floor(1).CanUpgrade());
}

TEST_F(EconomyScenario, AFloorWithoutBuildTimeUnlocksAtOnceAndIsChargedOnce) {
    Floor(1).Upgrade(false, false);
    Wallet().SetGold(5000);
    EXPECT_EQ(Floor(2).GetUnlockCost(), 4000.0);
    Floor(2).Upgrade(false, false);
    EXPECT_EQ(Floor(2).Lv(), 1);
    EXPECT_EQ(Wallet().Gold(), 1000.0);
    EXPECT_EQ(Floor(2).StartUnlockTime(), 0);
}

TEST_F(EconomyScenario, ABuildTimerIsPaidWhenStartedAndAgainAtTheFinalUnlock) {
    MsgRecorder bus;
    bus.Listen<SendType::FloorUpgrade>();
    // Opens the floors below without payment; their FloorUpgrade messages are cleared next so that
    // the counts start at zero for floor 4.
    for (int id = 1; id <= 3; ++id)
        Floor(id).Upgrade(true, false);
    bus.seen.clear();
    FloorInfo& floor = Floor(4);  // one minute to build
    const double price = floor.GetUnlockCost();
    // Exactly two prices: one goes when the timer starts, the other at the final unlock, and the
    // balance ends at zero.
    Wallet().SetGold(price * 2);
    floor.Upgrade(false, false);
    EXPECT_EQ(floor.Lv(), 0);
    EXPECT_EQ(floor.StartUnlockTime(), Now());
    EXPECT_EQ(store.GetString("1_Floor_4_StartUnlockTime", ""), std::to_string(Now()));
    EXPECT_EQ(Wallet().Gold(), price);
    EXPECT_EQ(bus.Count(SendType::FloorUpgrade), 0);

    Run(59.0);
    EXPECT_EQ(bus.Count(SendType::FloorUpgrade), 0);
    // 62 s have passed on a 60 s timer. The lower bound of two requests keeps the test independent
    // of the frame in which the first one falls.
    Run(3.0);  // done: the floor now asks for its final unlock once per second
    EXPECT_GE(bus.Count(SendType::FloorUpgrade), 2);
    EXPECT_EQ(floor.Lv(), 0);

    floor.Upgrade(false, false);
    EXPECT_EQ(floor.Lv(), 1);
    EXPECT_EQ(floor.StartUnlockTime(), 0);
    EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(EconomyScenario, SkippingAFloorsTimerWithDiamondsLeavesItBuiltAndWaiting) {
    FloorInfo& floor = Floor(23);  // eleven minutes
    Wallet().SetGold(floor.GetUnlockCost());
    floor.Upgrade(false, false);
    // Moves the clock without running frames, so the remaining time is taken from the stored start
    // stamp.
    clock.AdvanceSeconds(90);  // 9.5 minutes left
    // Whole minutes count: 570 s left are 9 full minutes, and 9 × 5 + 5 = 50. The 49 diamonds
    // below are one short.
    EXPECT_EQ(floor.GetSkipCost(), 50.0);
    Wallet().SetDiamond(49);
    EXPECT_FALSE(floor.CanSkipUnlockTime());
    Wallet().SetDiamond(60);
    ASSERT_TRUE(floor.CanSkipUnlockTime());
    MsgRecorder bus;
    bus.Listen<SendType::FloorUpgrade>();
    floor.SkipUnlockTime(false);
    EXPECT_EQ(Wallet().Diamond(), 10.0);
    // Skipping ends the wait but does not open the floor: progress is full while the level stays 0
    // until the final unlock.
    EXPECT_EQ(floor.Lv(), 0);
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 1.0f);
    EXPECT_EQ(bus.Count(SendType::FloorUpgrade), 1);  // sent though factory 3 is not the current one
    floor.SkipUnlockTime(true);                       // a rewarded ad: free, nothing more to skip
    EXPECT_EQ(Wallet().Diamond(), 10.0);
}

TEST_F(EconomyScenario, AFactorysFirstFloorOpensByItselfWhenItsTimerEnds) {
    // The second flag matters here, because floor 4 would otherwise start its timer and stay
    // closed.
    for (int id = 1; id <= 10; ++id)
        Floor(id).Upgrade(true, true);
    FloorInfo& floor = Floor(11);  // three minutes
    Wallet().SetGold(floor.GetUnlockCost());
    floor.Upgrade(false, false);
    // Frames of half a second keep the long wait cheap; 179 s stop just short of the 180 s timer
    // and the next 2 s pass it.
    Run(179.0, 0.5f);
    EXPECT_EQ(floor.Lv(), 0);
    Run(2.0, 0.5f);
    EXPECT_EQ(floor.Lv(), 1);
    EXPECT_EQ(Wallet().Gold(), 0.0);  // charged only when the timer started
    EXPECT_TRUE(Factory(2).IsUnlock());
    // The right neighbour is reachable because factory 1 has its first floor open.
    EXPECT_EQ(Factories().GetNextID(1, true), 2);
}

TEST_F(EconomyScenario, SkippingAFactorysFirstFloorOpensItAtOnce) {
    FloorInfo& floor = Floor(11);
    // Starts the timer without payment, so the diamonds spent below are purely the price of
    // skipping.
    floor.Upgrade(true, false);
    ASSERT_GT(floor.StartUnlockTime(), 0);
    Wallet().SetDiamond(20);
    floor.SkipUnlockTime(false);
    EXPECT_EQ(floor.Lv(), 1);
    EXPECT_EQ(floor.StartUnlockTime(), 0);
    EXPECT_EQ(Wallet().Diamond(), 0.0);  // 3 minutes: 3 × 5 + 5
}

TEST_F(EconomyScenario, AutomaticCollectionEmptiesTheWorldsPoolsEverySecondForTenMinutes) {
    MsgRecorder bus;
    bus.Listen<SendType::AutoCollectOpen>();
    Floor(1).Upgrade(true, false);
    Factory(1).AddCoin(500);
    Factory(6).AddCoin(700);  // another world
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_TRUE(Factories().autoCollect);
    // No frame has run yet, so the first collection happens while the message is being handled.
    EXPECT_EQ(Wallet().Gold(), 500.0);
    EXPECT_EQ(Factory(6).Coin(), 700.0);
    ASSERT_EQ(bus.Count(SendType::AutoCollectOpen), 1);
    EXPECT_TRUE(bus.seen[0].args.Get<bool>(0));

    Run(10.0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    // The first product lands at about 6.64 s and is collected on top of the 500; a lower bound
    // leaves room for a second one near 10.3 s.
    EXPECT_GE(Wallet().Gold(), 520.0);
    // Brings the total to 600.5 s, just past the ten minutes.
    Run(590.5);
    EXPECT_FALSE(Factories().autoCollect);
    ASSERT_EQ(bus.Count(SendType::AutoCollectOpen), 2);
    EXPECT_FALSE(bus.seen[1].args.Get<bool>(0));
    // Further time must not announce the end again, and products arriving now stay in the pool.
    Run(20.0);
    EXPECT_EQ(bus.Count(SendType::AutoCollectOpen), 2);
    EXPECT_GT(Factory(1).Coin(), 0.0);  // pools fill again
    EXPECT_EQ(Factory(6).Coin(), 700.0);
}

TEST_F(EconomyScenario, TheSpeedBoostTriplesProductionAndBeltForFiveMinutes) {
    MsgRecorder bus;
    bus.Listen<SendType::SpeedBoostOpen>();
    Floor(1).Upgrade(true, false);
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(Factories().boostOpen);
    // (3.636 + 3) / 3 s for the first coins
    Run(2.15);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    Run(0.15);
    EXPECT_EQ(Factory(1).Coin(), 20.0);
    Factories().CheckSecondIncome();  // the boost is picked up at the next recomputation
    EXPECT_DOUBLE_EQ(Factories().secondIncome, 3.0 * 20.0 / (2.0f / 0.55f));
    Run(300.0);
    EXPECT_FALSE(Factories().boostOpen);
    EXPECT_EQ(bus.Count(SendType::SpeedBoostOpen), 2);
}

TEST_F(EconomyScenario, ThirteenTapsRunTwelveStepsThatEachEndTwoSecondsLater) {
    MsgRecorder bus;
    bus.Listen<SendType::FloorAccChange>();
    Floor(1).Upgrade(true, false);
    Send::SendMsg(SendType::OpenBoost);  // taps last two seconds regardless
    // All taps fall at the same instant, so their steps also run out together; the thirteenth
    // changes nothing and sends no message.
    for (int i = 0; i < 13; ++i)
        Floor(1).Acc();
    EXPECT_EQ(Floor(1).accStep, 12);
    EXPECT_FLOAT_EQ(Floor(1).accSpeed, 2.0f);
    EXPECT_EQ(bus.Count(SendType::FloorAccChange), 12);
    // The factors multiply: 5.5 a second, times 3 for the boost, times 2 for the full twelve
    // steps, gives 33.
    EXPECT_DOUBLE_EQ(Factory(1).secondIncome, 3.0 * 20.0 / (2.0f / 0.55f) * 2.0f);
    // If the boost shortened taps as it does cycles, they would be over after 0.67 s; at 1.95 s
    // they must still hold.
    Run(1.95);
    EXPECT_EQ(Floor(1).accStep, 12);
    Run(0.1);
    EXPECT_EQ(Floor(1).accStep, 0);
    EXPECT_FLOAT_EQ(Floor(1).accSpeed, 1.0f);
}

TEST_F(EconomyScenario, AProducingFloorReleasesOneProductPerFrameAndDropsTheOvershoot) {
    Floor(1).Upgrade(true, false);
    // Ten seconds would cover two cycles of 3.636 s, yet one product comes out and the remaining
    // time is discarded, leaving curTime at zero.
    Frame(10.0f);
    EXPECT_EQ(Floor(1).curTime, 0.0f);
    EXPECT_EQ(Floor(1).productList.size(), 1u);
    // The same frame moves the new product on by the whole frame: it arrives at once.
    EXPECT_EQ(Factory(1).Coin(), 20.0);
}

TEST_F(EconomyScenario, FromLevelTwentyFiveTheBeltRunsThirtyPercentFaster) {
    store.SetInt("1_Floor_1", 25);
    SingletonRegistry::ResetAll();
    StartModel();
    FloorInfo& floor = Floor(1);
    // Puts a product on the belt at once, so the run measures the belt alone without a production
    // cycle before it.
    floor.Produce();
    Run(2.28);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    Run(0.05);  // 3 / 1.3 = 2.31 s
    EXPECT_EQ(Factory(1).Coin(), floor.gain);
}

TEST_F(EconomyScenario, ARestartKeepsLevelsAndTimersButEmptiesConveyorAndTaps) {
    Floor(1).Upgrade(true, false);
    for (int i = 0; i < 6; ++i)
        Floor(1).Upgrade(true, false);
    Floor(4).Upgrade(true, false);  // timer running
    const int64_t stamp = Floor(4).StartUnlockTime();
    // Five seconds lie between the release at 3.636 s and the arrival at 6.636 s of a level 1
    // floor, to have something on the belt when the restart comes.
    Run(5.0);
    Floor(1).Acc();
    ASSERT_FALSE(Floor(1).productList.empty());
    // Pools reach the store at this step, whereas levels and timer stamps were written when they
    // changed; without it the pool would not survive the restart.
    Factories().SaveData();
    const double pool = Factory(1).Coin();

    ModelStartup::Clear();
    SingletonRegistry::ResetAll();
    StartModel();
    EXPECT_EQ(Floor(1).Lv(), 7);
    EXPECT_EQ(Floor(4).StartUnlockTime(), stamp);
    EXPECT_TRUE(Floor(1).productList.empty());
    EXPECT_EQ(Floor(1).accStep, 0);
    EXPECT_EQ(Floor(1).accSpeed, 1.0f);
    EXPECT_EQ(Floor(1).curTime, 0.0f);
    EXPECT_EQ(Factory(1).Coin(), pool);
}

TEST_F(EconomyScenario, AStoredLevelOrStampOfAnotherKindReadsAsItsDefaultWithAWarning) {
    store.SetString("1_Floor_2", "three");
    store.SetString("1_Floor_4_StartUnlockTime", "soon");
    // An unfinished exponent: the text begins like a number but must be refused as a whole, not
    // read as 1.
    store.SetString("Factory1_Coin", "1e");
    engine::LogCapture capture;
    ModelStartup::Clear();
    SingletonRegistry::ResetAll();
    StartModel();
    EXPECT_EQ(Floor(2).Lv(), 0);
    EXPECT_EQ(Floor(4).StartUnlockTime(), 0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    for (const char* key : {"1_Floor_2", "1_Floor_4_StartUnlockTime", "Factory1_Coin"}) {
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, key)) << key;
    }
}

}  // namespace
