// The device clock lies and saves hold stamps from anywhere: a return pays the time really spent away,
// at most once, and never a debt.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "game/foundation/DateTime.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/SignMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

constexpr int64_t kDay = 24 * 3600;

class ClockJumpsTest : public ModelTest {
protected:
    static OfflineMgr& Offline() { return OfflineMgr::Instance(); }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
    }
    void SetClock(int64_t seconds) { clock.SetNanos(seconds * 1'000'000'000); }
    // The pool share of `seconds` away for floor 1 at level 3, without boosts or CEOs.
    double ShareOf(int64_t seconds) const {
        return Factories().secondIncome * static_cast<double>(seconds) * static_cast<double>(0.1f);
    }
};

TEST_F(ClockJumpsTest, StampsAndClocksFromAnywhereNeverPayMoreThanTheTimeReallyAway) {
    const int64_t real = 1'700'000'000;
    struct Case {
        const char* name;
        std::string storedStamp;  // OfflineDate in the save
        int64_t clockAtReturn;
        int64_t paidSeconds;
        int64_t stampAfter;
    };
    const int64_t min = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {"an hour away", std::to_string(real - 3600), real, 300, real},
        {"clock set back one day", std::to_string(real), real - kDay, 0, real},
        {"clock set forward thirty days", std::to_string(real), real + 30 * kDay, 300, real + 30 * kDay},
        {"clock at 1970", std::to_string(real), 0, 0, 0},
        // The clock counts nanoseconds in 64 bits, so its far future ends in 2262.
        {"clock at year 2200", std::to_string(real), 7'258'118'400, 300, 7'258'118'400},
        {"stamp of garbage text", "yesterday", real, 0, real},
        {"stamp of -5", "-5", real, 0, real},
        {"stamp of the smallest 64-bit value", std::to_string(min), real, 0, real},
        {"stamp in year 9999", "253402300799", real, 0, real},
        {"stamp from 2019", "1546300800", real, 0, real},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        store.SetInt(LevelKey(1), 3);
        store.SetString(SaveKeys::OfflineDate.Key(), c.storedStamp);
        SetClock(c.clockAtReturn);
        Restart();
        ASSERT_GT(Factories().secondIncome, 0.0);
        Offline().OnPause(false);
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), ShareOf(c.paidSeconds));
        EXPECT_EQ(Offline().OfflineDate(), c.stampAfter);
        EXPECT_GE(Wallet().Gold(), 0.0);
    }
}

TEST_F(ClockJumpsTest, ABogusBoostStampWeightsNoAbsence) {
    const int64_t now = Now();
    store.SetInt(LevelKey(1), 3);
    store.SetString(SaveKeys::OfflineDate.Key(), std::to_string(now - 3600));
    store.SetString(SaveKeys::BoostLastTime.Key(EnumName(BoostType::Boost_x2)),
                    std::to_string(std::numeric_limits<int64_t>::min()));
    store.SetString(SaveKeys::BoostTotalTime.Key(EnumName(BoostType::Boost_x2)), "0");
    store.SetString(SaveKeys::BoostLastTime.Key(EnumName(BoostType::Boost_x5)), std::to_string(now - 3600));
    store.SetString(SaveKeys::BoostTotalTime.Key(EnumName(BoostType::Boost_x5)), "253402300799");
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(BoostMgr::Instance().GetUseTimeDic().empty());
    Offline().OnPause(false);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), ShareOf(300)) << "no boost owned: no boost weighting";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BoostLastTime_Boost_x2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BoostTotalTime_Boost_x5"));
}

TEST_F(ClockJumpsTest, AJumpInTheMiddleOfASessionPaysNothingTwice) {
    store.SetInt(LevelKey(1), 3);
    Restart();
    const int64_t start = Now();
    Offline().OnPause(true);
    // Set back a day while away: nothing is paid and the stamp stays where it was.
    SetClock(start - kDay);
    Offline().OnPause(false);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    Offline().OnPause(true);
    EXPECT_EQ(Offline().OfflineDate(), start);
    // Back to the right time, ten seconds after the departure: only those ten seconds count.
    SetClock(start + 10);
    Offline().OnPause(false);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), ShareOf(10));
    EXPECT_EQ(Offline().OfflineDate(), start + 10);
}

}  // namespace

namespace {

TEST_F(ClockJumpsTest, QuittingBeforeTheReturnIsCountedKeepsTheTimeAwayForTheNextStart) {
    store.SetInt(LevelKey(1), 3);
    store.SetString(SaveKeys::OfflineDate.Key(), std::to_string(Now() - 7200));
    Restart();
    const int64_t stamp = Offline().OfflineDate();
    // Quit (or focus lost) while the loading window is still up: play, and with it the return, never began.
    Offline().OnPause(true);
    EXPECT_EQ(Offline().OfflineDate(), stamp);
    EXPECT_EQ(store.GetString(SaveKeys::OfflineDate.Key(), ""), std::to_string(stamp));
    clock.AdvanceSeconds(5);
    Restart();
    Offline().OnPause(false);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), ShareOf(300));
}

// After a session with the clock far ahead (the year 2200), every stamp that session wrote reads as now
// at the next start on the right clock, with a warning naming its key, and is kept so: nothing waits for
// the year 2200.
TEST_F(ClockJumpsTest, EveryStampFromAClockThatWasAheadReadsAsNowAndIsKeptSo) {
    const int64_t now = 1'800'000'000;
    const int64_t ahead = 7'258'118'400;  // 2200-01-01
    const std::string floorStamp = SaveKeys::FloorStartUnlockTime.Key(1, 2);
    const std::string boostStamp = SaveKeys::BoostLastTime.Key(EnumName(BoostType::Boost_x2));
    struct Case {
        std::string key;
        std::function<void()> check;
    };
    const Case cases[] = {
        {std::string(SaveKeys::OfflineDate.pattern),
         [&] {
             EXPECT_EQ(Offline().OfflineDate(), now);
             EXPECT_EQ(store.GetString(SaveKeys::OfflineDate.pattern, ""), std::to_string(now));
         }},
        {floorStamp,
         [&] {
             EXPECT_EQ(Floor(2).StartUnlockTime(), now) << "the build timer runs from now, not from 2200";
             EXPECT_EQ(store.GetString(floorStamp, ""), std::to_string(now));
         }},
        {boostStamp, [&] { EXPECT_EQ(store.GetString(boostStamp, ""), std::to_string(now)); }},
        {std::string(SaveKeys::LastSignedTime.pattern),
         [&] {
             EXPECT_FALSE(SignMgr::Instance().HasCanSign()) << "read as today";
             SetClock(now + kDay);
             EXPECT_TRUE(SignMgr::Instance().HasCanSign()) << "so that tomorrow can be claimed";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.DeleteAll();
        SetClock(now);
        if (c.key == SaveKeys::LastSignedTime.pattern) {
            store.SetInt(EnumName(TaskType::SignInDay), 1);
            store.SetString(c.key, DateTime::FormatEnUs(DateTime::CivilFromSeconds(ahead)));
        } else {
            store.SetString(c.key, std::to_string(ahead));
        }
        engine::LogCapture log;
        LocalSave::SetStore(&declared);  // a new run: each key is worth its warning again
        Restart();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.key + " holds the time"));
        c.check();
    }
}

TEST_F(ClockJumpsTest, AClockAtTheYear9999StoresTheLatestStampInsteadOfWrappingIntoThePast) {
    store.SetInt(LevelKey(1), 3);
    Restart();
    clock.SetSeconds(253'402'300'799.0);  // 9999-12-31 23:59:59
    Offline().OnPause(true);
    const std::string stored = store.GetString(SaveKeys::OfflineDate.pattern, "");
    EXPECT_EQ(stored, std::to_string(SaveLimits::kLatestStamp));
    EXPECT_FALSE(SaveKeys::CheckEntry({std::string(SaveKeys::OfflineDate.pattern), stored}));

    // Back on the right clock: the stamp reads as now and pays nothing.
    SetClock(1'800'000'000);
    LocalSave::SetStore(&declared);
    Restart();
    EXPECT_EQ(Offline().OfflineDate(), 1'800'000'000);
    Offline().OnPause(false);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
}

}  // namespace
