/*
 * Reads a start time for the game's clock from the environment, and keeps the installed test clock
 * known both here and to the engine.
 */
#include "app/TestClock.h"

#include <cerrno>
#include <cstdlib>

namespace app {
namespace {

TestClock* g_installed = nullptr;

}  // namespace

std::optional<int64_t> TestClock::StartFromEnvironment(std::string& error) {
    const char* value = std::getenv(kVariable);
    if (!value || !*value) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(value, &end, 10);
    // Refuses overflow (errno), trailing text such as "12x" and negative numbers. An unset or
    // empty variable returned above without touching error.
    if (errno != 0 || *end != '\0' || seconds < 0) {
        error = std::string(kVariable) + " needs whole seconds since 1970, not \"" + value + "\"";
        return std::nullopt;
    }
    return seconds;
}

TestClock* TestClock::Installed() {
    return g_installed;
}

void TestClock::SetInstalled(TestClock* clock) {
    g_installed = clock;
    engine::Clock::Install(clock);
}

int64_t WallSeconds() {
    return engine::Clock::Current().NowUtcNanos() / 1'000'000'000LL;
}

}  // namespace app
