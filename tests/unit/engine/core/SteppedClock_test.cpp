#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

// The stepped clock leads where its owner runs ahead of real time and follows real time where the owner lags.
TEST(SteppedClock, MovesWithItsOwnerAndNeverFallsBehindTheRealClock) {
    FakeClock real(100 * kSecond, 3600);
    SteppedClock clock(real);
    EXPECT_EQ(clock.NowUtcNanos(), 100 * kSecond);
    EXPECT_EQ(clock.LocalOffsetSeconds(0), 3600);

    clock.AdvanceSeconds(10);  // frames faster than real time
    real.AdvanceSeconds(1);
    EXPECT_EQ(clock.NowUtcNanos(), 110 * kSecond);

    real.AdvanceSeconds(30);  // a slow stretch: real time overtakes
    EXPECT_EQ(clock.NowUtcNanos(), 131 * kSecond);
    clock.AdvanceSeconds(5);  // from where the clock stands now, not from its own lagging count
    EXPECT_EQ(clock.NowUtcNanos(), 136 * kSecond);
    clock.AdvanceSeconds(0.25);
    EXPECT_EQ(clock.NowUtcNanos(), 136 * kSecond + kSecond / 4);
}

}  // namespace
}  // namespace engine
