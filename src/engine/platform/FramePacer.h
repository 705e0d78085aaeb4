#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Real frame time for a windowed loop. Each frame lasts at least `minFrameSeconds` (it sleeps out the rest),
// so a driver without vsync does not spin the processor on hundreds of frames a second; with vsync the swap
// already waits longer and nothing sleeps. The time handed to the game is clamped to `maxDeltaSeconds`, so
// a stall (a dragged window, a debugger) is one long frame rather than a jump through time.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double minFrameSeconds, double maxDeltaSeconds = 0.1);

    // Called at the start of every frame: waits until the previous frame has lasted its minimum, then
    // returns its length in seconds, clamped. The first frame is given the minimum length.
    float BeginFrame();

    // Changes the pace from the next frame on (a player's frame-rate setting; a game going to the background
    // runs fewer, longer frames).
    void SetPace(double minFrameSeconds, double maxDeltaSeconds);
    double minFrame() const { return std::chrono::duration<double>(m_minFrame).count(); }

    // Replace the clock and the sleep (tests).
    void SetClock(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

private:
    Clock::duration m_minFrame;
    double m_maxDelta;
    std::function<Clock::time_point()> m_now;
    std::function<void(Clock::time_point)> m_sleepUntil;
    Clock::time_point m_frameStart{};
    bool m_started = false;
};

}  // namespace engine
