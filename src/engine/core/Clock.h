#pragma once

#include <cstdint>

namespace engine {

// Wall clock. The game reads every time stamp through this interface so that tests can move time.
// seconds * 1e9 + nanos, held at the int64 range: a clock set to the year 9999 gives the largest instant
// (in 2262) instead of wrapping into the past.
int64_t SaturatingNanos(int64_t seconds, int64_t nanos);

class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowUtcNanos() const = 0;
    // Offset of local time from UTC, in seconds, at the given UTC instant.
    virtual int64_t LocalOffsetSeconds(int64_t utcSeconds) const = 0;

    // The process-wide clock (the real one unless a test installed another).
    static Clock& Current();
    // Installs a clock; nullptr restores the real clock. The caller keeps ownership.
    static void Install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    int64_t NowUtcNanos() const override;
    int64_t LocalOffsetSeconds(int64_t utcSeconds) const override;
};

// A clock that only moves when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(int64_t utcNanos = 1'700'000'000'000'000'000LL, int64_t localOffsetSeconds = 0)
        : m_now(utcNanos), m_offset(localOffsetSeconds) {}

    int64_t NowUtcNanos() const override { return m_now; }
    int64_t LocalOffsetSeconds(int64_t) const override { return m_offset; }

    void SetNanos(int64_t utcNanos) { m_now = utcNanos; }
    // Both held at the int64 range, as the real clock is.
    void SetSeconds(double utcSeconds) { m_now = NanosOf(utcSeconds); }
    void AdvanceSeconds(double seconds);
    void SetLocalOffset(int64_t seconds) { m_offset = seconds; }

private:
    static int64_t NanosOf(double seconds);

    int64_t m_now;
    int64_t m_offset;
};

// A clock moved on by its owner (frames, absences) from the time it was made, that never falls behind the
// real clock: where the owner runs ahead of real time (a script stepping frames faster than they last) the
// time is the owner's alone, and where the machine is slower the real clock carries it, so a run never
// leaves stamps behind the time it really ended.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(const Clock& real) : m_real(real), m_now(real.NowUtcNanos()) {}

    int64_t NowUtcNanos() const override {
        const int64_t real = m_real.NowUtcNanos();
        return m_now > real ? m_now : real;
    }
    int64_t LocalOffsetSeconds(int64_t utcSeconds) const override {
        return m_real.LocalOffsetSeconds(utcSeconds);
    }

    // From the clock's time now, whichever of the two that is.
    void AdvanceSeconds(double seconds) { m_now = NowUtcNanos() + static_cast<int64_t>(seconds * 1e9); }

private:
    const Clock& m_real;
    int64_t m_now;
};

// Installs a clock for the lifetime of this object.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { Clock::Install(&clock); }
    ~ScopedClock() { Clock::Install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace engine
