#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace app {

// The wall clock of a run under test: STACKWORKS_TEST_CLOCK=SECONDS (since 1970, UTC) starts it there, and
// it moves only with the frames the game steps, by each frame's length. Tests then know every time stamp
// the game writes, however fast or loaded the machine is. Local time keeps the machine's time zone.
class TestClock final : public engine::Clock {
public:
    static constexpr const char* kVariable = "STACKWORKS_TEST_CLOCK";

    explicit TestClock(int64_t utcSeconds) : m_now(utcSeconds * 1'000'000'000LL) {}

    // The start the variable asks for; nullopt when it is unset, with error set when it is not a number.
    static std::optional<int64_t> StartFromEnvironment(std::string& error);
    // The installed test clock, or null when the run uses the real one.
    static TestClock* Installed();
    static void SetInstalled(TestClock* clock);

    int64_t NowUtcNanos() const override { return m_now; }
    int64_t LocalOffsetSeconds(int64_t utcSeconds) const override {
        return m_zone.LocalOffsetSeconds(utcSeconds);
    }
    void Advance(float seconds) { m_now += static_cast<int64_t>(static_cast<double>(seconds) * 1e9); }

private:
    int64_t m_now;
    engine::SystemClock m_zone;
};

// The current wall clock's time in whole seconds since 1970.
int64_t WallSeconds();

}  // namespace app
