/*
 * Checks the play-time counter, which adds up frame durations while the factories earn and turns a
 * full minute into a stored count, a PlayTime mission message, a log line and, within limits, an
 * analytics event. The tests feed it by ticking the scene it lives in and switch production
 * through the factories' income. Init takes the day and minute from the store, so a case writes
 * its keys first, calls Init and only then runs frames.
 */
#include "game/model/TimeCountCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/model/MissionMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// The counter lives in a scene of the test's own, so it goes away with the test and the next one finds a
// new counter.
class TimeCountTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Made active before the first call to Counter(), so that the counter is created in this
        // scene and gets its ticks.
        scene.MakeActive();
        bus.Listen<SendType::MissionValueAdd>();
    }
    static TimeCountCtrl& Counter() { return TimeCountCtrl::Instance(); }
    void Frames(const std::vector<float>& durations) {
        for (float dt : durations)
            scene.Tick(dt);
    }
    // What matters is whether there is income; 5.5 is just an amount above zero.
    static void Produce(bool on) { Factories().secondIncome = on ? 5.5 : 0.0; }

    engine::Scene scene;
    MsgRecorder bus;
};

TEST_F(TimeCountTest, MinutesCountOnlyWhileProductionRuns) {
    struct Case {
        const char* what;
        bool producing;
        std::vector<float> frames;
        int minutes;
        float countTime;
    };
    // 250 frames of half a second are 125 seconds: two minutes fall at exactly 60 seconds each and
    // 5 seconds remain. Halves add up exactly in a float, so the sum can be compared without a
    // tolerance.
    const std::vector<float> halfSeconds(250, 0.5f);
    const Case cases[] = {
        {"a 61-second frame counts one minute, the extra second is dropped", true, {61.0f}, 1, 0.0f},
        {"two long frames count two", true, {61.0f, 300.0f}, 2, 0.0f},
        {"just short of a minute", true, {30.0f, 29.5f}, 0, 59.5f},
        {"small frames add up", true, halfSeconds, 2, 5.0f},
        {"no production counts nothing", false, {61.0f, 61.0f}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        bus.seen.clear();
        // The cases share one counter. Without this, the 59.5 seconds left by the third case would
        // give the fourth its first minute too early.
        Counter().countTime = 0.0f;
        Counter().Init();
        Produce(c.producing);
        Frames(c.frames);
        EXPECT_EQ(Counter().CountMinute(), c.minutes);
        EXPECT_EQ(Counter().countTime, c.countTime);
        EXPECT_EQ(store.GetInt("CountMinute", 0), c.minutes);
        // One message per counted minute. The 300-second frame therefore sends one and not five.
        ASSERT_EQ(bus.Count(SendType::MissionValueAdd), c.minutes);
        for (const SeenMsg& msg : bus.seen) {
            EXPECT_EQ(msg.args.Get<MissionType>(0), MissionType::PlayTime);
            EXPECT_EQ(msg.args.Get<double>(1), 1.0);
            EXPECT_EQ(msg.args.Get<int32_t>(2), 0);
        }
    }
}

TEST_F(TimeCountTest, EachMinuteIsLoggedAndTheFirstHundredAreReported) {
    struct Case {
        int storedDay;
        int storedMinute;
        const char* line;
        const char* event;  // nullptr: none
    };
    // The limit applies to the minute just counted: a stored 99 becomes 100 and is reported, a
    // stored 100 becomes 101 and is only logged. Days 0 and 1 report, day 2 does not, and the
    // event pads the minute to four digits.
    const Case cases[] = {
        {0, 0, "【log】day :0,minute : 1", "minute:minute0001"},
        {0, 6, "【log】day :0,minute : 7", "minute:minute0007"},
        {0, 99, "【log】day :0,minute : 100", "minute:minute0100"},
        {0, 100, "【log】day :0,minute : 101", nullptr},
        {1, 41, "【log】day :1,minute : 42", "minute:minute0042"},
        {2, 6, "【log】day :2,minute : 7", nullptr},
    };
    Produce(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        store.SetInt("CountDay", c.storedDay);
        store.SetInt("CountMinute", c.storedMinute);
        analytics.Clear();
        Counter().Init();
        // Opened after Init so that it holds just what the frame logs.
        engine::LogCapture log;
        // Exactly 60 seconds is enough for a minute and leaves nothing over, so the next case
        // starts from zero.
        Frames({60.0f});
        const auto lines = log.Records();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
        EXPECT_EQ(lines[0].text, c.line);
        const std::vector<std::string> expected =
            c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(analytics.DesignIds(), expected);
        EXPECT_EQ(Counter().CountDay(), c.storedDay) << "nothing advances the day";
        const auto dates = Counter().GetDateDic();
        EXPECT_EQ(dates.at("day"), c.storedDay);
        EXPECT_EQ(dates.at("minute"), c.storedMinute + 1);
    }
}

TEST_F(TimeCountTest, EachCountedMinuteAdvancesThePlayTimeMission) {
    // Queued before the start so that it is waiting when the missions are drawn.
    random.PushRange(1, 4, 2);  // a six-minute mission in slot 2
    StartModel();
    MissionInfo& play = *MissionMgr::Instance().GetMissionInfo(2);
    ASSERT_EQ(play.MissionType(), MissionType::PlayTime);
    Counter().Init();
    // These 61 seconds must leave no trace, or the first minute below would come early.
    Frames({61.0f});  // no production yet
    // Production starts here through the real model, by a floor upgrade, instead of an income set
    // by hand.
    Floor(1).Upgrade(false, false);
    for (int minute = 1; minute <= 6; ++minute) {
        Frames({30.0f, 30.0f});
        EXPECT_EQ(play.CurValue(), minute);
    }
    EXPECT_TRUE(play.CanComplete());
    // The mission's progress is stored as text, separately from the counter's own CountMinute.
    EXPECT_EQ(store.GetString("MissionCur_2", ""), "6");
}

}  // namespace
