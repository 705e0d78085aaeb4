#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when told to, and a sleep that moves it to the deadline.
class FramePacerTest : public ::testing::Test {
protected:
    FramePacerTest() : pacer(1.0 / 60.0) {
        pacer.SetClock([this] { return now; },
                       [this](Clock::time_point until) {
                           sleeps.push_back(until - now);
                           now = until;
                       });
    }

    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;
    FramePacer pacer;
};

TEST_F(FramePacerTest, TheFirstFrameIsGivenTheMinimumLength) {
    EXPECT_NEAR(pacer.BeginFrame(), 1.0f / 60.0f, 1e-6f);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FramePacerTest, AFastFrameSleepsOutItsMinimumAndCountsAsThatLong) {
    pacer.BeginFrame();
    now += 4ms;  // drawn in 4 ms, no vsync
    EXPECT_NEAR(pacer.BeginFrame(), 1.0f / 60.0f, 1e-5f);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(std::chrono::duration<double>(sleeps[0]).count(), 1.0 / 60.0 - 0.004, 1e-6);
}

TEST_F(FramePacerTest, ALowerFrameRateTakesHoldFromTheNextFrame) {
    pacer.BeginFrame();
    now += 4ms;
    pacer.SetPace(1.0 / 30.0, 0.1);
    EXPECT_NEAR(pacer.BeginFrame(), 1.0f / 30.0f, 1e-5f);
    now += 4ms;
    pacer.SetPace(1.0 / 60.0, 0.1);  // and back
    EXPECT_NEAR(pacer.BeginFrame(), 1.0f / 60.0f, 1e-5f);
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_NEAR(std::chrono::duration<double>(sleeps[0]).count(), 1.0 / 30.0 - 0.004, 1e-6);
}

TEST_F(FramePacerTest, ASlowFrameIsItsRealLengthWithoutSleeping) {
    pacer.BeginFrame();
    now += 40ms;
    EXPECT_NEAR(pacer.BeginFrame(), 0.040f, 1e-5f);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FramePacerTest, AStallIsClampedToOneLongFrame) {
    pacer.BeginFrame();
    now += 3s;  // the window was dragged, or a debugger stopped the game
    EXPECT_NEAR(pacer.BeginFrame(), 0.1f, 1e-6f);
    now += 20ms;
    EXPECT_NEAR(pacer.BeginFrame(), 0.020f, 1e-5f);  // and time goes on from the stall's end
}

TEST_F(FramePacerTest, ASleepThatWakesEarlyStillCountsTheFullMinimum) {
    pacer.SetClock([this] { return now; }, [](Clock::time_point) {});  // returns at once
    pacer.BeginFrame();
    now += 1ms;
    EXPECT_NEAR(pacer.BeginFrame(), 1.0f / 60.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
