// The device clock lies and saves hold stamps from anywhere: a return pays the time really spent away,
// at most once, and never a debt.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/foundation/TimeMgr.h"
#include "game/model/OfflineMgr.h"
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
        store.SetString("OfflineDate", c.storedStamp);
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
    store.SetString("OfflineDate", std::to_string(now - 3600));
    store.SetString("BoostLastTime_Boost_x2", std::to_string(std::numeric_limits<int64_t>::min()));
    store.SetString("BoostTotalTime_Boost_x2", "0");
    store.SetString("BoostLastTime_Boost_x5", std::to_string(now - 3600));
    store.SetString("BoostTotalTime_Boost_x5", "253402300799");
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
    store.SetString("OfflineDate", std::to_string(Now() - 7200));
    Restart();
    const int64_t stamp = Offline().OfflineDate();
    // Quit (or focus lost) while the loading window is still up: play, and with it the return, never began.
    Offline().OnPause(true);
    EXPECT_EQ(Offline().OfflineDate(), stamp);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(stamp));
    clock.AdvanceSeconds(5);
    Restart();
    Offline().OnPause(false);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), ShareOf(300));
}

}  // namespace
