/*
 * Drives the daily sign-in ladder under a fake local clock and checks what each claim stores, pays
 * and announces. A test seeds the save and sets the clock first, then starts the model, which
 * loads both into the list of days. HasCanSign works out the days since the last claim and
 * refreshes the state of each day; TrySign acts on those states, so after a change of date the
 * refresh has to come before the claim. Restart repeats the start on the same save.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/DateTime.h"
#include "game/model/SignMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefSign.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// The shipped ladder has 30 days paying 500, 2000, 4500, ... cash.
class SignTest : public ModelTest {
protected:
    // Sets the clock to a local date and time under a local offset from UTC.
    void SetLocal(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        // The clock gets the offset and the instant below has it subtracted, so the two cancel and
        // the game reads the requested local time. With an offset of 3 hours, 12:00 local is set
        // as 09:00 UTC.
        clock.SetLocalOffset(offset);
        const int64_t local = DateTime::SecondsFromCivil({year, month, day, hour, minute, second});
        clock.SetNanos((local - offset) * 1'000'000'000LL);
    }
    // Moves the instant and leaves the offset alone. Negative seconds turn the clock back.
    void MoveLocal(int64_t seconds) { clock.AdvanceSeconds(static_cast<double>(seconds)); }
    // Stands for closing and reopening the game: the model and its singletons are rebuilt, while
    // the stored save and the clock stay as they are.
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        LocalSave::SetStore(&declared);  // a new run: each key is worth its warning again
        StartModel();
    }
    static SignMgr& Sign() { return SignMgr::Instance(); }
    // Reads the state as last worked out, without refreshing it. The day must be on the ladder,
    // since the result of the lookup is dereferenced.
    static SignState State(int day) { return Sign().GetSignInfo(day)->signState; }

    // Takes effect at the next SetLocal, so it has to be assigned before that call.
    int64_t offset = 0;
};

TEST_F(SignTest, AFreshInstallCanClaimDayOneAtOnce) {
    SetLocal(2026, 3, 10, 15);
    StartModel();
    EXPECT_EQ(Sign().SignDay(), 0);
    // With nothing stored, the last claim is taken to be yesterday at midnight. That makes the
    // interval 1 and opens day 1 at once.
    EXPECT_EQ(Sign().LastSignedTime(), "3/9/2026 12:00:00 AM");
    EXPECT_EQ(Sign().dayInterval, 1);
    ASSERT_EQ(Sign().signInfoList.size(), 30u);
    EXPECT_EQ(State(1), SignState::CanSign);
    for (int day = 2; day <= 30; ++day)
        EXPECT_EQ(State(day), SignState::SignLock) << day;
    EXPECT_TRUE(Sign().HasCanSign());
    // The assumed date and count stay in memory; starting the game and looking at the list write
    // neither key.
    EXPECT_FALSE(store.HasKey("SignInDay"));
    EXPECT_FALSE(store.HasKey("LastSignedTime"));
}

TEST_F(SignTest, AClaimPersistsAnnouncesTheCountAndPaysCashThatIsNotCountedAsEarned) {
    SetLocal(2026, 3, 10, 15);
    StartModel();
    MsgRecorder bus;
    // MissionValueAdd is listened for although it is not expected: its absence from the list below
    // shows that the cash does not count as earned.
    bus.Listen<SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange,
               SendType::MissionValueAdd>();
    Sign().TrySign(1);

    using S = SendType;
    ASSERT_EQ(bus.Types(), (std::vector<S>{S::TaskValueChange, S::SignDayChange, S::GoldChange}));
    EXPECT_EQ(bus.seen[0].args.Get<TaskType>(0), TaskType::SignInDay);
    EXPECT_EQ(bus.seen[1].args.Get<int32_t>(0), 1);
    EXPECT_EQ(store.GetInt("SignInDay", 0), 1);
    // The midnight of the claim's local day is stored, not the time 15:00, so later comparisons go
    // by date.
    EXPECT_EQ(store.GetString("LastSignedTime", ""), "3/10/2026 12:00:00 AM");
    EXPECT_EQ(Wallet().Gold(), 500.0);
    EXPECT_EQ(Sign().dayInterval, 0);
    EXPECT_EQ(State(1), SignState::Signed);
    EXPECT_EQ(State(2), SignState::SignLock);

    // Cleared so that the next check sees only the repeated claims. Day 1 is already signed and
    // day 2 still locked, and neither attempt may send a message or pay.
    bus.seen.clear();
    Sign().TrySign(1);
    Sign().TrySign(2);
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(Wallet().Gold(), 500.0);
}

TEST_F(SignTest, TheNextDayOpensAtLocalMidnightOnceTheListIsRefreshed) {
    // Offsets that put the local date on the other side of the UTC date at one end of the day or the other.
    for (const int64_t zone : {int64_t{0}, 3 * kHour, -5 * kHour, 14 * kHour}) {
        SCOPED_TRACE(zone);
        // Wiped before Restart, so that the new model does not load the claims of the previous
        // zone.
        store.DeleteAll();
        offset = zone;
        SetLocal(2026, 3, 10, 12);
        Restart();
        Sign().TrySign(1);
        ASSERT_EQ(Sign().SignDay(), 1);

        SetLocal(2026, 3, 10, 23, 59, 59);
        EXPECT_FALSE(Sign().HasCanSign());
        EXPECT_EQ(State(2), SignState::SignLock);

        MoveLocal(1);
        Sign().TrySign(2);  // the window's state is still yesterday's
        EXPECT_EQ(Sign().SignDay(), 1);
        // This call does the refresh: it moves day 2 from locked to claimable, which the TrySign
        // just before it did not do.
        EXPECT_TRUE(Sign().HasCanSign());
        EXPECT_EQ(State(2), SignState::CanSign);
        EXPECT_EQ(State(3), SignState::SignLock);
        Sign().TrySign(2);
        EXPECT_EQ(Sign().SignDay(), 2);
        // Day 1 paid 500 and day 2 pays 2000.
        EXPECT_EQ(Wallet().Gold(), 2500.0);
        EXPECT_EQ(Sign().LastSignedTime(), "3/11/2026 12:00:00 AM");
    }
}

TEST_F(SignTest, MissedDaysLoseNothingAndAStartOnALaterDateOffersTheNextDay) {
    SetLocal(2026, 3, 10, 12);
    StartModel();
    Sign().TrySign(1);
    SetLocal(2026, 4, 2, 8);
    Restart();
    // From 10 March to 2 April is 21 + 2 = 23 dates, though from noon to 8:00 less than 23 full
    // days have passed.
    EXPECT_EQ(Sign().dayInterval, 23);
    EXPECT_EQ(State(1), SignState::Signed);
    EXPECT_EQ(State(2), SignState::CanSign);
    EXPECT_EQ(State(3), SignState::SignLock);
}

// An unreadable date must not lock the player out. It gives an interval of 1, so after four signed
// days the fifth can be claimed, and that claim replaces the bad text.
TEST_F(SignTest, AStoredDateThatDoesNotParseCountsAsYesterday) {
    for (const char* text : {"", "not a date", "3/32/2026 12:00:00 AM", "2026-03-09"}) {
        SCOPED_TRACE(text);
        store.DeleteAll();
        store.SetInt("SignInDay", 4);
        store.SetString("LastSignedTime", text);
        SetLocal(2026, 3, 10, 9);
        // Created before Restart because the warning is logged while the date is read at start-up.
        engine::LogCapture capture;
        Restart();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "LastSignedTime"));
        EXPECT_EQ(State(5), SignState::CanSign);
        Sign().TrySign(5);
        EXPECT_EQ(Sign().SignDay(), 5);
        EXPECT_EQ(store.GetString("LastSignedTime", ""), "3/10/2026 12:00:00 AM");

        capture.Clear();
        EXPECT_FALSE(Sign().HasCanSign());  // the claim wrote a date that reads back
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    }
}

TEST_F(SignTest, TurningTheClockBackNeverPaysADayTwice) {
    SetLocal(2026, 3, 10, 12);
    StartModel();
    Sign().TrySign(1);
    for (const int back : {1, 3, 400}) {
        SCOPED_TRACE(back);
        SetLocal(2026, 3, 10, 12);
        // The last claim stays dated 10 March, so the interval turns negative, which must count as
        // not claimable just as 0 does.
        MoveLocal(-back * kDay);
        EXPECT_FALSE(Sign().HasCanSign());
        EXPECT_LT(Sign().dayInterval, 0);
        SetLocal(2026, 3, 10, 23);
        EXPECT_FALSE(Sign().HasCanSign());
    }

    // Day 2 shown claimable, then the clock goes back to the day of the last claim before the tap.
    SetLocal(2026, 3, 11, 9);
    // Also refreshes the list, so day 2 is marked claimable when the clock is turned back.
    ASSERT_TRUE(Sign().HasCanSign());
    SetLocal(2026, 3, 10, 9);
    // TrySign checks the date again and does not rely on the displayed state alone. It refuses the
    // claim and locks day 2 again.
    Sign().TrySign(2);
    EXPECT_EQ(Sign().SignDay(), 1);
    EXPECT_EQ(Wallet().Gold(), 500.0);
    EXPECT_EQ(Sign().LastSignedTime(), "3/10/2026 12:00:00 AM");
    EXPECT_EQ(State(2), SignState::SignLock);

    // Back on a later date the claim goes through once.
    SetLocal(2026, 3, 11, 10);
    ASSERT_TRUE(Sign().HasCanSign());
    Sign().TrySign(2);
    EXPECT_EQ(Sign().SignDay(), 2);
    SetLocal(2026, 3, 10, 10);
    EXPECT_FALSE(Sign().HasCanSign());
    SetLocal(2026, 3, 11, 23);
    EXPECT_FALSE(Sign().HasCanSign());
    EXPECT_EQ(Wallet().Gold(), 2500.0);
}

TEST_F(SignTest, OnceEveryDayIsSignedNothingMoreCanBeClaimed) {
    store.SetInt("SignInDay", 30);
    store.SetString("LastSignedTime", "3/1/2026 12:00:00 AM");
    SetLocal(2026, 3, 10, 12);
    StartModel();
    for (const auto& info : Sign().signInfoList)
        EXPECT_EQ(info->signState, SignState::Signed) << info->refSign.Day;
    // Nine days have passed since the last claim, but no day is left on the ladder to open.
    EXPECT_FALSE(Sign().HasCanSign());
    engine::LogCapture capture;
    Sign().TrySign(30);
    // A day beyond the ladder has no entry: it is logged as an error and nothing changes.
    Sign().TrySign(31);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "signInfo is null:31"));
    EXPECT_EQ(Sign().SignDay(), 30);
    EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(SignTest, ClaimingTheThirdDayCompletesTheTaskThatUnlocksAShopItem) {
    store.SetInt("SignInDay", 2);
    store.SetString("LastSignedTime", "3/9/2026 12:00:00 AM");
    SetLocal(2026, 3, 10, 12);
    StartModel();
    // Set by hand after the start to give the item's payout a known base: 10 a second for 3600
    // seconds is 36000.
    Factories().secondIncome = 10.0;
    MsgRecorder bus;
    bus.Listen<SendType::TaskComplete, SendType::UnLockItemSuccess>();
    Sign().TrySign(3);
    ASSERT_EQ(bus.Count(SendType::TaskComplete), 1);
    EXPECT_EQ(bus.Last(SendType::TaskComplete)->args.Get<int32_t>(0), 1);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);
    // Shop item 8 pays an hour of income; then the day's 4500.
    EXPECT_EQ(Wallet().Gold(), 36000.0 + 4500.0);
}

}  // namespace
