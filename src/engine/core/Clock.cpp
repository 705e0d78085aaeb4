/*
 * Keeps one process-wide clock pointer that is never null, and implements the real clock on the
 * system's time functions.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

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

int64_t SystemClock::NowUtcNanos() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::LocalOffsetSeconds(int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset in force at that instant, daylight saving included, so it can differ between two
    // times of one year.
    return local.tm_gmtoff;
}

}  // namespace engine
