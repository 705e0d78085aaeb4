/*
 * Simulates absences from the game and checks what OfflineMgr pays, announces, saves and offers on
 * return. A case usually starts the model, gives it an income, leaves, advances the fake clock and
 * comes back. Results are read from the factory pools, the wallet, the store, the recorded
 * messages and the recorded interface calls. Departure and return are linked by one time stamp
 * saved under OfflineDate, so the clock has to move between them for time to count. Restart
 * rebuilds the singletons but keeps the store, which lets a case carry its save into a new run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/TimeMgr.h"
#include "game/model/OfflineMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// CEOs of the shipped table used below: 4 adds AwayTime 5 and AwayProfit 0.1 per level, 9 adds AwayTime 10.
class OfflineMgrTest : public ModelTest {
protected:
    static OfflineMgr& Offline() { return OfflineMgr::Instance(); }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }

    // A new run of the game on the save, with these CEO levels written first.
    void Restart(const std::map<int, int>& ceoLevels = {}) {
        // Written before the singletons are rebuilt, so that the new run finds them in the save.
        // Levels from an earlier Restart stay in the store unless the caller empties it with
        // DeleteAll.
        for (const auto& [ceo, lv] : ceoLevels)
            store.SetInt("CEOLv_" + std::to_string(ceo), lv);
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
    }
    // Losing focus, as the game does it: the departure stamp, then the save step.
    static void Leave() { ModelFrame::Leave(); }
    // Runs only the return half. Some cases call it without a departure, to count from a stamp
    // that is already there.
    static void ComeBack() { Offline().OnPause(false); }
    // As if the last save had found `left` seconds on the kind.
    static void BoostLeftAtSave(BoostType type, int64_t left) {
        // The seconds left are the gap between the two times: with 250, the end lies 250 s after
        // the last time. Both are set, because moving the end alone would leave the gap dependent
        // on an older stamp.
        BoostTimer& timer = *BoostMgr::Instance().GetTimer(type);
        timer.SetLastTime(Now());
        timer.SetTotalTime(Now() + left);
    }
    static int OfflineWindows() { return InterfaceHooks::Count(InterfaceHooks::Kind::OfflineWindow); }
    // Widened from float on purpose: 0.1f is slightly above 0.1, so 3000 coins give about
    // 300.0000045. A plain 0.1 would miss by more than EXPECT_DOUBLE_EQ tolerates.
    static double Share() { return static_cast<double>(0.1f); }
};

TEST_F(OfflineMgrTest, EarningsAreWeightedByTheBoostsLeftAtTheLastSave) {
    using Boosts = std::vector<std::pair<BoostType, int64_t>>;
    const Boosts x2x5 = {{BoostType::Boost_x2, 100}, {BoostType::Boost_x5, 300}};
    const Boosts x2 = {{BoostType::Boost_x2, 250}};
    struct Case {
        double income;
        int64_t time;
        Boosts boosts;
        double expected;
    };
    // Running boosts add up, so x2 and x5 together weigh 7. In the first row 100 s at 7, 300 s at
    // 5 and 600 s at 1 fill the 1000 s and give 2800. A shorter absence cuts the last stretch it
    // reaches: 250 s give 700 + 750 = 1450.
    const Case cases[] = {
        {1, 1000, x2x5, 7 * 100 + 5 * 300 + 1 * 600},
        {1, 250, x2x5, 7 * 100 + 5 * 150},
        {1, 50, x2x5, 7 * 50},  // over before the first boost ends
        {10, 300, x2, 2 * 10 * 250 + 10 * 50},
        {1, 250, x2, 2 * 250},  // over exactly when the boost ends
        {10, 300, {}, 3000},
        {10, 0, x2, 0},
        {10, -60, x2, 0},  // a clock set back earns no debt
        {0, 300, x2, 0},
        {-5, 300, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.income << " per second for " << c.time << " s");
        // Emptied before Restart, so that no boost time or other saved value of the previous case
        // is loaded.
        store.DeleteAll();
        Restart();
        for (const auto& [type, left] : c.boosts)
            BoostLeftAtSave(type, left);
        EXPECT_DOUBLE_EQ(Offline().CountBoostReward(c.income, c.time), c.expected);
    }
}

TEST_F(OfflineMgrTest, AReturnPaysEveryProducingPoolItsShareOfTheTimeAway) {
    struct Case {
        const char* name;
        std::map<int, int> ceoLevels;
        int64_t x2LeftAtSave;
        double pool;
    };
    // The pool gets a tenth: 3000 becomes 300, and 2 * 10 * 250 + 10 * 50 = 5500 becomes 550.
    // AwayProfit 0.1 raises the tenth itself to about 0.11, hence 330. That product is formed in
    // float before widening, to match to the last digits.
    const Case cases[] = {
        {"no boosts, no CEOs", {}, 0, 10.0 * 300 * Share()},
        {"x2 for 250 of the 300 s", {}, 250, 5500.0 * Share()},
        {"AwayProfit 0.1", {{4, 1}}, 0, 10.0 * 300 * static_cast<double>(0.1f * (1.0f + 0.1f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        Restart(c.ceoLevels);
        MsgRecorder bus;
        bus.Listen<SendType::OfflineTimeGain>();
        Factory(1).secondIncome = 10.0;  // the other factories have no floor yet
        if (c.x2LeftAtSave > 0) BoostLeftAtSave(BoostType::Boost_x2, c.x2LeftAtSave);
        Offline().OnPause(true);
        // Exactly the cap without AwayTime, so no second of the absence is cut off.
        clock.AdvanceSeconds(300);
        ComeBack();
        ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 1);
        EXPECT_EQ(bus.seen[0].args.Get<int64_t>(0), 300);
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), c.pool);
        EXPECT_EQ(Factory(2).Coin(), 0.0);
    }
}

TEST_F(OfflineMgrTest, TheTimeAwayIsCappedAtFiveMinutesPlusAMinutePerUnitOfAwayTime) {
    struct Case {
        std::map<int, int> ceoLevels;
        int64_t cap;
    };
    // CEO 4 at level 2 adds 2 * 5 = 10 units, so 300 + 10 * 60 = 900. Different CEOs add up: 5 +
    // 10 units give 1200.
    const Case cases[] = {
        {{}, 300}, {{{4, 1}}, 600}, {{{4, 2}}, 900}, {{{9, 1}}, 900}, {{{4, 1}, {9, 1}}, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        store.DeleteAll();
        Restart(c.ceoLevels);
        Offline().OnPause(true);
        clock.AdvanceSeconds(200);
        EXPECT_EQ(Offline().CountOffTime(), 200);  // below every cap
        // Reading the count does not restart it: 7400 s have now passed since the stamp, far above
        // the largest cap of 1200.
        clock.AdvanceSeconds(7200);
        EXPECT_EQ(Offline().CountOffTime(), c.cap);
    }
    // The fraction has to survive until it is multiplied: 300 + 2.5 * 60 = 450, whereas cutting it
    // to 2 first would give 420.
    CEOMgr::Instance().additionDic[CEOSkillType::AwayTime] = 2.5f;  // no single row gives a fraction
    EXPECT_EQ(Offline().CountOffTime(), 450);
}

TEST_F(OfflineMgrTest, AReturnAnnouncesTheTimeAwayAndOffersItsIncomeAfterAMinute) {
    struct Case {
        const char* name;
        const char* storedDate;  // nullptr: the game leaves at the start of the case
        double away;
        int64_t off;
        bool window;
    };
    // The window needs at least 60 counted seconds, so 59 and 60 sit on either side of the limit.
    // Two hours are cut to the 300 s cap.
    const Case cases[] = {
        {"away 30 s", nullptr, 30, 30, false},
        {"away 59 s", nullptr, 59, 59, false},
        {"away a minute", nullptr, 60, 60, true},
        {"away two hours", nullptr, 7200, 300, true},
        // Nothing is paid, and the later stamp stays: the hour is not counted again once the clock is right.
        {"clock set back an hour", nullptr, -3600, 0, false},
        {"fresh install", "", 7200, 0, false},
        {"stamp is not a number", "yesterday", 7200, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both nullptr and the empty string leave OfflineDate unwritten here. They differ later:
        // only nullptr makes the case leave before the clock moves.
        const bool storedText = c.storedDate && *c.storedDate;
        store.DeleteAll();
        // One level on floor 1 in the save gives the new run a real income. Without it there would
        // be nothing to pay or offer.
        store.SetInt(LevelKey(1), 1);
        if (storedText) store.SetString("OfflineDate", c.storedDate);
        // Opened before Restart, so that log lines from start-up are caught as well as those from
        // the return.
        engine::LogCapture capture;
        Restart();
        InterfaceHooks::Reset();
        MsgRecorder bus;
        bus.Listen<SendType::OfflineTimeGain>();
        const double income = Factories().secondIncome;
        ASSERT_GT(income, 0.0);
        if (!c.storedDate) Leave();
        clock.AdvanceSeconds(c.away);
        ComeBack();

        ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 1);
        EXPECT_EQ(bus.seen[0].args.Get<int64_t>(0), c.off);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "OffTime :" + std::to_string(c.off)));
        // With the clock set back 3600 s, the expected stamp is Now() + 3600, which is the moment
        // of departure. In the other cases the return writes the current time.
        const int64_t stamp = c.away < 0 ? Now() - static_cast<int64_t>(c.away) : Now();
        EXPECT_EQ(Offline().OfflineDate(), stamp);
        EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(stamp));
        const double share = c.off > 0 ? income * static_cast<double>(c.off) * Share() : 0.0;
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), share);
        // The share goes into the factory's pool; the wallet stays empty until an offer is paid.
        EXPECT_EQ(Wallet().Gold(), 0.0);
        ASSERT_EQ(OfflineWindows(), c.window ? 1 : 0);
        if (c.window) {
            EXPECT_EQ(InterfaceHooks::Recorded()[0].offTime, c.off);
            // The offer is the full income for the counted time, not the tenth that went into the
            // pool.
            EXPECT_DOUBLE_EQ(Offline().GetOfferReward(c.off), income * static_cast<double>(c.off));
        }
        if (storedText) {
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "OfflineDate"));
        }
    }
}

TEST_F(OfflineMgrTest, NoWindowIsOfferedBeforeAnyFloorProduces) {
    StartModel();
    // Two hours are well past the one-minute limit, so the missing window can only come from the
    // zero income.
    Leave();
    clock.AdvanceSeconds(7200);
    ComeBack();
    EXPECT_EQ(Offline().GetOfferReward(300), 0.0);
    EXPECT_EQ(OfflineWindows(), 0);
}

TEST_F(OfflineMgrTest, LeavingOnlyStampsTheTimeAndEveryReturnRestartsTheCount) {
    StartModel();
    MsgRecorder bus;
    bus.Listen<SendType::OfflineTimeGain>();
    Factory(1).secondIncome = 10.0;
    Offline().OnPause(true);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(Now()));
    EXPECT_TRUE(bus.seen.empty());
    clock.AdvanceSeconds(100);
    ComeBack();
    clock.AdvanceSeconds(40);
    ComeBack();  // no departure in between: counted from the first return
    ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 2);
    EXPECT_EQ(bus.seen[1].args.Get<int64_t>(0), 40);
    // The pool collects both returns: 100 s give 100 coins and 40 s give 40. Counting the second
    // one from the departure would have used 140 s.
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 10.0 * 100 * Share() + 10.0 * 40 * Share());
}

TEST_F(OfflineMgrTest, BoostTimeIsNotWeightedAgainWhenARunEndsWithoutASave) {
    StartModel();
    Factory(1).secondIncome = 10.0;
    BoostLeftAtSave(BoostType::Boost_x2, 250);
    Offline().OnPause(true);
    clock.AdvanceSeconds(300);
    ComeBack();
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 5500.0 * Share());
    // Saves the pool alone, so the 550 coins are there after the restart although the full save
    // step is skipped.
    Factory(1).SaveData();

    // The run ends without the save step; the boost was over during the first absence already.
    clock.AdvanceSeconds(300);
    Restart();
    // The income was set on the old factory object, so it has to be set again after the restart.
    // The 300 s then count at the plain rate, 3000 in all, and not at the doubled one.
    Factory(1).secondIncome = 10.0;
    ComeBack();
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 550.0 + 3000.0 * Share());  // the save kept whole coins
}

TEST_F(OfflineMgrTest, NothingIsCountedBeforeStartUp) {
    MsgRecorder bus;
    bus.Listen<SendType::OfflineTimeGain>();
    // StartModel is left out on purpose. Neither half of a pause may write a stamp, send a message
    // or open a window in that state.
    Offline().OnPause(true);
    Offline().OnPause(false);
    EXPECT_FALSE(Offline().hasInit);
    EXPECT_FALSE(store.HasKey("OfflineDate"));
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(OfflineWindows(), 0);
}

TEST_F(OfflineMgrTest, TheOfferPaysDoubleAfterTheAdvertOrTripleForFiftyDiamonds) {
    StartModel();
    Factories().secondIncome = 2.0;
    // The seconds are passed in and not capped here: 3600 * 2.0 = 7200. Limiting the time is done
    // when it is counted.
    const double reward = Offline().GetOfferReward(3600);
    ASSERT_EQ(reward, 7200.0);
    MsgRecorder bus;
    bus.Listen<SendType::MissionValueAdd>();

    Offline().PayOfferDoubled(reward);
    EXPECT_EQ(Wallet().Gold(), 14400.0);
    ASSERT_EQ(bus.Count(SendType::MissionValueAdd), 1);
    EXPECT_EQ(bus.seen[0].args.Get<MissionType>(0), MissionType::Earn);
    EXPECT_EQ(bus.seen[0].args.Get<double>(1), 14400.0);

    // One short of the price of 50. The refusal must leave both balances alone and show a tip.
    Wallet().SetDiamond(49);
    EXPECT_FALSE(Offline().PayOfferWithDiamonds(reward));
    ASSERT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 1);
    EXPECT_EQ(InterfaceHooks::Recorded()[0].text, "Not much diamonds");
    EXPECT_EQ(Wallet().Gold(), 14400.0);
    EXPECT_EQ(Wallet().Diamond(), 49.0);

    Wallet().SetDiamond(50);
    EXPECT_TRUE(Offline().PayOfferWithDiamonds(reward));
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    // Triple the reward is 3 * 7200 = 21600, added to the 14400 from the doubled payment.
    EXPECT_EQ(Wallet().Gold(), 14400.0 + 21600.0);
}

TEST_F(OfflineMgrTest, AnOfferOfNothingPaysNothingAndCostsNothing) {
    StartModel();
    Factories().secondIncome = 2.0;
    for (int64_t off : {0, -600})
        EXPECT_EQ(Offline().GetOfferReward(off), 0.0) << off;
    // More than the price of 50, so a refusal below is due to the reward and not to the balance. A
    // negative reward must not take gold away either.
    Wallet().SetDiamond(80);
    for (double reward : {0.0, -1200.0}) {
        Offline().PayOfferDoubled(reward);
        EXPECT_FALSE(Offline().PayOfferWithDiamonds(reward));
    }
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_EQ(Wallet().Diamond(), 80.0);
}

}  // namespace
