/*
 * Paces on absolute start times: m_frameStart carries one frame's start into the next BeginFrame,
 * so work done in between counts towards the minimum and only the remainder is slept.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double minFrameSeconds, double maxDeltaSeconds)
    : m_minFrame(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(std::max(0.0, minFrameSeconds)))),
      m_maxDelta(maxDeltaSeconds),
      m_now([] { return Clock::now(); }),
      m_sleepUntil([](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

void FramePacer::SetPace(double minFrameSeconds, double maxDeltaSeconds) {
    m_minFrame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, minFrameSeconds)));
    m_maxDelta = maxDeltaSeconds;
}

void FramePacer::SetClock(std::function<Clock::time_point()> now,
                          std::function<void(Clock::time_point)> sleepUntil) {
    m_now = std::move(now);
    m_sleepUntil = std::move(sleepUntil);
}

float FramePacer::BeginFrame() {
    if (!m_started) {
        m_started = true;
        m_frameStart = m_now();
        // There is no earlier start to measure from yet, so the minimum stands in, still capped by
        // the maximum.
        return static_cast<float>(std::min(std::chrono::duration<double>(m_minFrame).count(), m_maxDelta));
    }
    const Clock::time_point earliest = m_frameStart + m_minFrame;
    Clock::time_point now = m_now();
    if (now < earliest) {
        m_sleepUntil(earliest);
        // A sleep that ends early still counts as reaching `earliest`.
        now = std::max(m_now(), earliest);
    }
    const double elapsed = std::chrono::duration<double>(now - m_frameStart).count();
    // The real time is kept, not the clamped one: with a limit of 0.1, a 0.25 s frame reports 0.1
    // and the other 0.15 is never made up.
    m_frameStart = now;
    return static_cast<float>(std::clamp(elapsed, 0.0, m_maxDelta));
}

}  // namespace engine
