/*
 * Drives a WaitRequest through requests, failures, resets and ticks, and reads the resulting wait
 * from its public waitTime. A request adds a fixed second, a failure adds a back-off that grows
 * with the streak, and Tick takes elapsed time off until IsReady holds. The tests clear waitTime
 * by hand between attempts, so each value shows a single attempt's delay.
 */
#include "game/ads/WaitRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using VelkGames::Bundles::Internal::WaitRequest;

// Each failed load follows a request (one second) and backs off by 0, 1, 2, 4, 8 seconds.
void RequestAndFail(WaitRequest& pacing) {
    pacing.waitTime = 0.0f;  // the previous wait ran out
    pacing.AddRequestDelay();
    pacing.AddFailure();
}

TEST(WaitRequest, FailedLoadsBackOffByZeroOneTwoFourEightSecondsAfterTheRequestDelay) {
    WaitRequest pacing(RequestType::Reward);
    std::vector<float> waits;
    for (int i = 0; i < 6; ++i) {
        RequestAndFail(pacing);
        waits.push_back(pacing.waitTime);
    }
    // The sixth failure adds 16: 1 + 16 = 17.
    EXPECT_EQ(waits, (std::vector<float>{1, 2, 3, 5, 9, 17}));
    EXPECT_EQ(pacing.RequestCount, 6);
}

TEST(WaitRequest, ASuccessfulLoadStartsTheBackOffAgainFromZero) {
    WaitRequest pacing(RequestType::Inter);
    for (int i = 0; i < 4; ++i)
        RequestAndFail(pacing);
    pacing.Reset();
    EXPECT_TRUE(pacing.IsReady());
    EXPECT_EQ(pacing.RequestCount, 0);
    RequestAndFail(pacing);
    EXPECT_EQ(pacing.waitTime, 1.0f);
}

TEST(WaitRequest, TheWaitRunsDownOnlyWhilePositive) {
    WaitRequest pacing(RequestType::Banner);
    pacing.AddRequestDelay();
    pacing.Tick(0.75f);
    EXPECT_FALSE(pacing.IsReady());
    // 1 - 0.75 leaves 0.25, and this tick takes it to -0.25.
    pacing.Tick(0.5f);
    EXPECT_TRUE(pacing.IsReady());
    pacing.Tick(0.5f);
    EXPECT_EQ(pacing.waitTime, -0.25f);  // an overshoot is not carried further below zero
}

TEST(WaitRequest, AVeryLongFailureStreakStillWaitsAFiniteTime) {
    WaitRequest pacing(RequestType::Reward);
    // Plain doubling would reach 2^198 at the 200th failure, beyond the range of float.
    for (int i = 0; i < 200; ++i)
        RequestAndFail(pacing);
    EXPECT_TRUE(std::isfinite(pacing.waitTime));
    EXPECT_GT(pacing.waitTime, 1.0e9f);
}

}  // namespace
