/*
 * Gives access to the process's current clock, the system one unless another is installed, and
 * does the nanosecond arithmetic. Times are signed 64-bit nanoseconds; sums and conversions beyond
 * that range stick at its limits.
 */
#include "engine/core/Clock.h"

#include <time.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace engine {
namespace {
SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;
}  // namespace

Clock& Clock::Current() {
    return *g_clock;
}

void Clock::Install(Clock* clock) {
    g_clock = clock ? clock : &g_systemClock;
}

int64_t SaturatingNanos(int64_t seconds, int64_t nanos) {
    int64_t scaled = 0;
    int64_t result = 0;
    if (__builtin_mul_overflow(seconds, int64_t{1'000'000'000}, &scaled) ||
        __builtin_add_overflow(scaled, nanos, &result)) {
        // Overflow can only go the way seconds points: 10'000'000'000 s would be 1e19 ns, above
        // about 9.22e18, and gives the maximum.
        return seconds < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return result;
}

int64_t SystemClock::NowUtcNanos() const {
    // Not std::chrono::system_clock: its nanoseconds wrap silently beyond the year 2262.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return SaturatingNanos(static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_nsec));
}

int64_t FakeClock::NanosOf(double seconds) {
    const double nanos = std::trunc(seconds * 1e9);
    if (std::isnan(nanos)) return 0;
    // 2^63 is the first double beyond the range.
    if (nanos >= 9.223372036854775808e18) return std::numeric_limits<int64_t>::max();
    // Strictly less, because -2^63 itself fits in int64_t.
    if (nanos < -9.223372036854775808e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(nanos);
}

void FakeClock::AdvanceSeconds(double seconds) {
    int64_t result = 0;
    const int64_t step = NanosOf(seconds);
    // A sum overflows only when both terms have the same sign, so the step's sign picks the limit.
    if (__builtin_add_overflow(m_now, step, &result))
        result = step > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    m_now = result;
}

int64_t SystemClock::LocalOffsetSeconds(int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC at that instant, so daylight saving can change it between two times.
    return local.tm_gmtoff;
}

}  // namespace engine
