/*
 * Checks the ways to run something later: pooled delays in TimeDelayCtrl, named routines in
 * CoDelegator and one-off callbacks in ToolMgr. All of them advance only when the scene ticks, so
 * a test sets a delay, ticks a fixed number of frames and then looks at what was recorded and in
 * which frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/TimeDelayCtrl.h"
#include "game/foundation/ToolMgr.h"

namespace {

class DelayTest : public ::testing::Test {
protected:
    // The expected texts contain absolute frame numbers, so the count has to start again for each
    // test.
    void SetUp() override { engine::Time::Reset(); }
    engine::Scene scene;
    std::vector<std::string> fired;
};

TEST_F(DelayTest, TwoDelaysOfOneSecondAddedTogetherFireInTheSameFrameInOrder) {
    TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
    ctrl.AddDelay(1.0f, [&] { fired.push_back("first@" + std::to_string(engine::Time::frameCount())); });
    ctrl.AddDelay(1.0f, [&] { fired.push_back("second@" + std::to_string(engine::Time::frameCount())); });
    // Four steps of 0.25 make exactly 1, hence frame 4. The two further ticks show that a delay
    // does not repeat.
    for (int i = 0; i < 6; ++i)
        scene.Tick(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first@4", "second@4"}));
}

TEST_F(DelayTest, IdleProxiesAreReusedAndAStoppedDelayNeverFires) {
    TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
    for (int round = 0; round < 5; ++round) {
        ctrl.AddDelay(0.0f, [&] { fired.push_back("tick"); });
        scene.Tick(0.1f);
    }
    EXPECT_EQ(fired.size(), 5u);
    // Each zero delay fired within its tick and freed its proxy, so five rounds needed only one.
    EXPECT_EQ(ctrl.delayList.size(), 1u);

    TimeDelayProxy& proxy = ctrl.GetDelay();
    proxy.SetData(0.5f, [&] { fired.push_back("stopped"); });
    ctrl.StopDelay(proxy);
    for (int i = 0; i < 10; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(DelayTest, ADelayAddedByAFiringActionTakesAnotherProxy) {
    TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
    ctrl.AddDelay(0.1f, [&] {
        fired.push_back("outer");
        ctrl.AddDelay(0.1f, [&] { fired.push_back("inner"); });
    });
    scene.Tick(0.1f);
    // The outer proxy is still in use while its action runs, so the nested delay gets a new one
    // and waits for the next tick.
    EXPECT_EQ(ctrl.delayList.size(), 2u);
    scene.Tick(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

// Holds the counter by reference, so the caller's variable must outlive the routine.
engine::Routine Ticks(int& n) {
    while (true) {
        ++n;
        co_await engine::NextFrame{};
    }
}

TEST_F(DelayTest, CoDelegatorStartsAndStopsRoutinesByName) {
    int n = 0;
    CoDelegator::StartRoutine(Ticks(n), "Ticks");
    scene.Tick(0.1f);
    CoDelegator::StopRoutine("Ticks");
    scene.Tick(0.1f);
    // One count comes from the start and one from the first tick; the stop prevents a third.
    EXPECT_EQ(n, 2);
    engine::LogCapture capture;
    engine::Routine none;
    EXPECT_FALSE(CoDelegator::StartRoutine(std::move(none)).IsValid());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "routine is null"));
}

TEST_F(DelayTest, DelayCallBackWaitsGameTimeAndToleratesAnEmptyCallback) {
    ToolMgr::Instance().DelayCallBack(
        [&] { fired.push_back("@" + std::to_string(engine::Time::frameCount())); }, 0.5f);
    ToolMgr::Instance().DelayCallBack(nullptr, 0.1f);
    for (int i = 0; i < 10; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"@5"}));
    // Zero shows that the wait with the empty callback also ran to its end.
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

}  // namespace
