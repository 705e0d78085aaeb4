/*
 * Tests the random sources, the clock and the log capture, which share a pattern: a global default
 * can be replaced by a test's own object and comes back when that object is removed. FakeRandom is
 * fed raw values or wanted results, and SeededRandom gives sequences that can be repeated. The
 * installed objects are locals, so they must be uninstalled before they are destroyed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Random, RangeInclusiveStaysInsideAndReachesBothEnds) {
    SeededRandom r(42);
    struct Case {
        int min, max;
    };
    // The last case spans the whole int range, which holds 2^32 values, one more than an unsigned
    // 32-bit count can express.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{-3, 3}, Case{1, 6},
                   Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.RangeInclusive(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            seen.insert(v);
        }
        // The subtraction is done in long long because the full range would overflow an int. Just
        // the small ranges are expected to show each value; the widest of them, -3 to 3, has 7
        // values for 2000 draws.
        if (static_cast<long long>(c.max) - c.min < 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1)) << c.min << ".." << c.max;
        }
    }
    // When the maximum is below the minimum, the minimum is returned.
    EXPECT_EQ(r.RangeInclusive(5, 2), 5);
}

TEST(Random, ValueIsBelowOneEvenForTheLargestRawValue) {
    FakeRandom r;
    // As a float this value rounds up to 2^32, so a plain division by 2^32 would give exactly 1.
    r.Push(0xffffffffu);
    EXPECT_LT(r.Value01(), 1.0f);
    r.Push(0);
    EXPECT_EQ(r.Value01(), 0.0f);
}

TEST(FakeRandom, PushRangeProducesTheRequestedResult) {
    struct Case {
        int min, max, result;
    };
    for (Case c : {Case{1, 100, 1}, Case{1, 100, 100}, Case{1, 100, 37}, Case{-5, 5, -5}, Case{0, 0, 0},
                   Case{0, 2, 2}}) {
        FakeRandom r;
        // Queues a raw value that the same range maps to the wanted result, so the call below must
        // use the same bounds.
        r.PushRange(c.min, c.max, c.result);
        EXPECT_EQ(r.RangeInclusive(c.min, c.max), c.result) << c.min << ".." << c.max << " -> " << c.result;
    }
}

TEST(Random, SameSeedGivesTheSameSequence) {
    SeededRandom a(7), b(7);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.NextU32(), b.NextU32());
}

TEST(Random, InstalledSourcesReplaceTheDefaultsUntilRemoved) {
    FakeRandom fake;
    fake.PushRange(1, 10, 9);
    Random::InstallRules(&fake);
    EXPECT_EQ(Random::Rules().RangeInclusive(1, 10), 9);
    Random::InstallRules(nullptr);
    EXPECT_NE(&Random::Rules(), &fake);
}

TEST(Clock, TheInstalledFakeClockIsWhatEveryoneReads) {
    FakeClock fake(5'000'000'000);
    {
        ScopedClock use(fake);
        EXPECT_EQ(Clock::Current().NowUtcNanos(), 5'000'000'000);
        // The fake counts nanoseconds: 5 seconds plus 1.5 makes 6'500'000'000.
        fake.AdvanceSeconds(1.5);
        EXPECT_EQ(Clock::Current().NowUtcNanos(), 6'500'000'000);
    }
    EXPECT_NE(&Clock::Current(), &fake);
    EXPECT_GT(Clock::Current().NowUtcNanos(), 1'700'000'000LL * 1'000'000'000);
}

TEST(Log, CaptureSeesEachLevelAndStopsWhenGone) {
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto capture = std::make_unique<LogCapture>();
    Log::Info("one {}", 1);
    Log::Warning("two");
    // With no arguments the text is logged as it stands, so braces in it are not read as
    // placeholders.
    Log::Error("three {braces} stay");
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "one 1"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "two"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "three {braces} stay"));
    EXPECT_FALSE(capture->Contains(LogLevel::Error, "two"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    LogCapture* raw = capture.get();
    capture.reset();
    (void)raw;
    Log::Info("after");  // must not reach the destroyed capture
}

}  // namespace
}  // namespace engine
