// A whole session and the return two hours later: play with a bought boost running, quit the way the game
// quits, start again on the same save and play on.
#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ModelFrame.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

class AwayAndBack : public ModelTest {
protected:
    // What the game does when play starts (after the model is up) and when it quits.
    static void StartPlay() { OfflineMgr::Instance().OnPause(false); }
    static void QuitGame() { ModelFrame::Leave(); }
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        InterfaceHooks::Reset();
        bus.seen.clear();
        ListenAll();
        StartModel();
    }
    void ListenAll() {
        bus.Listen<SendType::OfflineTimeGain, SendType::FloorEarn, SendType::TotalBoostMulChange,
                   SendType::MissionComplete>();
    }
    static MissionInfo& Slot(int index) { return *MissionMgr::Instance().GetMissionInfo(index); }
    int64_t Now() const { return TimeMgr::Instance().GetTimeStamp(true); }

    MsgRecorder bus;
};

TEST_F(AwayAndBack, ABoostBoughtBeforeQuittingDoublesThePlayAndTheTimeAway) {
    random.PushRange(1, 4, 2);  // the generated play-time mission of the fresh board: 6 minutes, 4 diamonds
    ListenAll();
    StartModel();
    StartPlay();
    ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 1);
    EXPECT_EQ(bus.Last(SendType::OfflineTimeGain)->args.Get<int64_t>(0), 0);  // a first start owes nothing
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::OfflineWindow), 0);

    // A fresh board: the first two table missions, then play time (the next table row repeats a kind).
    EXPECT_EQ(Slot(0).DataID(), 1);
    EXPECT_EQ(Slot(1).DataID(), 2);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(2).TargetValue(), 6.0);

    // Three floors of the first factory reach the first mission's target.
    Wallet().SetGold(1e6);
    for (int floorID : {1, 2, 3})
        Floor(floorID).Upgrade(false, false);
    ASSERT_TRUE(Slot(0).CanComplete());
    Slot(0).CompleteMission();
    EXPECT_EQ(Wallet().Diamond(), 5.0);
    EXPECT_EQ(Slot(0).DataID(), 3);  // the next table mission, showing the floors already reached
    EXPECT_EQ(Slot(0).CurValue(), 3.0);
    EXPECT_EQ(Slot(1).CurValue(), 3.0);
    const double income = Factories().secondIncome;
    ASSERT_GT(income, 0.0);

    // A x2 boost for 10 diamonds: four hours of doubled pay, starting now.
    Wallet().SetDiamond(10);
    Factory(1).CollectCoin();
    ShopItemInfo& x2 = *ShopMgr::Instance().GetItemInfo(4);
    ASSERT_EQ(x2.TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 2.0f);
    const int64_t boostEnd = Now() + 14400;

    Run(30.0);
    double plainGains = 0.0;
    for (const SeenMsg& msg : bus.seen) {
        if (msg.type == SendType::FloorEarn) plainGains += msg.args.Get<double>(1);
    }
    ASSERT_GT(plainGains, 0.0);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 2.0 * plainGains);  // the label shows the gain, the pool gets twice

    QuitGame();
    const double savedPool = LocalSave::GetDouble(FactoryInfo::CoinKey(1), 0.0);
    EXPECT_EQ(savedPool, 2.0 * plainGains);
    const double goldBefore = Wallet().Gold();

    clock.AdvanceSeconds(2 * 3600);
    Restart();
    StartPlay();

    // Two hours count as the five-minute cap, all of it still under the boost: twice the income, a tenth of
    // it.
    ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 1);
    EXPECT_EQ(bus.Last(SendType::OfflineTimeGain)->args.Get<int64_t>(0), 300);
    EXPECT_DOUBLE_EQ(Factories().secondIncome, income);
    EXPECT_NEAR(Factory(1).Coin(), savedPool + 2.0 * income * 300.0 * 0.1, 1e-3);  // the tenth is a float
    EXPECT_EQ(Factory(2).Coin(), 0.0);

    // The offer: five minutes of the plain income, paid twice after the advert.
    ASSERT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::OfflineWindow), 1);
    EXPECT_EQ(InterfaceHooks::Recorded().back().offTime, 300);
    const double offer = OfflineMgr::Instance().GetOfferReward(300);
    EXPECT_DOUBLE_EQ(offer, income * 300.0);
    OfflineMgr::Instance().PayOfferDoubled(offer);
    EXPECT_DOUBLE_EQ(Wallet().Gold(), goldBefore + 2.0 * offer);

    // The board came back as it was left.
    EXPECT_EQ(Slot(0).DataID(), 3);
    EXPECT_EQ(Slot(0).CurValue(), 3.0);
    EXPECT_EQ(Slot(1).DataID(), 2);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(2).TargetValue(), 6.0);
    EXPECT_EQ(Slot(2).Reward(), 4);

    // The boost still runs after the restart and ends on the wall clock during play.
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 2.0f);
    EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime(), boostEnd);
    const int changes = bus.Count(SendType::TotalBoostMulChange);
    clock.SetSeconds(static_cast<double>(boostEnd) - 0.5);
    Frame(0.6);
    Frame(0.6);
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 1.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), changes + 1);

    // A quit and a return after the boost's end weight nothing: the plain tenth of the time away.
    QuitGame();
    const double poolAtQuit = Factory(1).Coin();
    clock.AdvanceSeconds(100);
    Restart();
    StartPlay();
    EXPECT_NEAR(Factory(1).Coin(), std::round(poolAtQuit) + income * 100.0 * 0.1, 1e-3);
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::OfflineWindow), 1);
}

}  // namespace
