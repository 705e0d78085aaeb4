/*
 * Checks the bundle's logger: the text of a line and which lines get through. VelkLog is driven
 * through static calls and passes its lines on to the engine log, where the capture counts them by
 * level. A fake clock with a fixed offset from UTC makes the time in each line predictable.
 */
#include "game/ads/VelkLog.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/foundation/Singleton.h"

namespace {

using VelkGames::Bundles::Internal::VelkLog;
using VelkGames::Bundles::Internal::VelkLogLevel;

class VelkLogTest : public ::testing::Test {
protected:
    // The filter and the level are set through static calls, so they are put back here instead of
    // being left for the next test.
    void TearDown() override {
        VelkLog::SetLevelFilter(false);
        VelkLog::Initialize(VelkLogLevel::DEBUG);
        SingletonRegistry::ResetAll();
    }
    // 2026-12-22 23:20:14 local time, one hour ahead of UTC.
    engine::FakeClock clock{(1'797'981'614LL - 3600) * 1'000'000'000LL, 3600};
    // Makes the logger see the fake clock, whose second argument is the offset in seconds.
    // Ignoring it would print 10:20:14 PM instead of 11:20:14 PM.
    engine::ScopedClock scopedClock{clock};
    engine::LogCapture log;
};

TEST_F(VelkLogTest, ALineCarriesTheLocalTimeTheBundleTagTheCallersTagAndTheMessage) {
    EXPECT_EQ(VelkLog::Format("VelkSDKBundle", "Initializing Ad"),
              "12/22/2026 11:20:14 PM - SDKBundle/VelkSDKBundle: Initializing Ad");
    VelkLog::LogW("AdsHandler", "slow");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "12/22/2026 11:20:14 PM - SDKBundle/AdsHandler: slow"));
}

TEST_F(VelkLogTest, EveryLinePrintsUnlessTheLevelFilterIsOnOrTheLogIsDisabled) {
    struct Case {
        VelkLogLevel level;
        bool filter;
        bool enabled;
        int info, warnings, errors;
    };
    // With the filter off the level has no effect, so even ERROR lets all three lines through.
    // With it on, lines below the level are dropped: WARNING gives 0, 1, 1. The last row would
    // print everything if the log were not disabled.
    const Case cases[] = {
        {VelkLogLevel::ERROR, false, true, 1, 1, 1},   // the shipped game: every line
        {VelkLogLevel::DEBUG, true, true, 1, 1, 1},    //
        {VelkLogLevel::WARNING, true, true, 0, 1, 1},  //
        {VelkLogLevel::ERROR, true, true, 0, 0, 1},    //
        {VelkLogLevel::DEBUG, false, false, 0, 0, 0},  //
    };
    for (const Case& c : cases) {
        // Each row counts its own lines, so those of the row before must go.
        log.Clear();
        VelkLog::Initialize(c.level);
        VelkLog::SetLevelFilter(c.filter);
        if (!c.enabled) VelkLog::DisableLogs();
        EXPECT_EQ(VelkLog::IsLogsEnabled(), c.enabled);
        VelkLog::Log("T", "d");
        VelkLog::LogW("T", "w");
        VelkLog::LogE("T", "e");
        const int level = static_cast<int>(c.level);
        EXPECT_EQ(log.Count(engine::LogLevel::Info), c.info) << level << " filter " << c.filter;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << level << " filter " << c.filter;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << level << " filter " << c.filter;
    }
}

}  // namespace
