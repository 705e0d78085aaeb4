/*
 * Checks that turning a time into signed 64-bit nanoseconds stops at the ends of the range instead
 * of wrapping, first in the conversion by itself, then through a fake clock that is set and
 * advanced.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Clock, NanosecondsSaturateInsteadOfWrappingForAClockSetFarAhead) {
    struct Case {
        int64_t seconds;
        int64_t nanos;
        int64_t expected;
    };
    // 9'223'372'036 s plus 854'775'807 ns is exactly kMax, so row two gets there by plain
    // arithmetic and row three, one nanosecond more, only by saturating.
    const Case cases[] = {
        {1'700'000'000, 5, 1'700'000'000'000'000'005},
        {9'223'372'036, 854'775'807, kMax},  // the last instant that fits
        {9'223'372'036, 854'775'808, kMax},  // one past it
        {253'402'300'799, 0, kMax},          // the year 9999
        {-253'402'300'799, 0, kMin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SaturatingNanos(c.seconds, c.nanos), c.expected) << c.seconds;
}

TEST(Clock, AFakeClockHoldsAtTheEndsOfTheRangeAsTheRealOneDoes) {
    engine::FakeClock clock;
    clock.SetSeconds(253'402'300'799.0);
    EXPECT_EQ(clock.NowUtcNanos(), kMax);
    clock.AdvanceSeconds(60.0);
    EXPECT_EQ(clock.NowUtcNanos(), kMax);
    clock.SetSeconds(10.5);
    EXPECT_EQ(clock.NowUtcNanos(), 10'500'000'000);
    clock.SetSeconds(-10.0);
    clock.AdvanceSeconds(-1e30);
    EXPECT_EQ(clock.NowUtcNanos(), kMin);
}

}  // namespace
