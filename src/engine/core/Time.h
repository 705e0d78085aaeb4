#pragma once

#include <cstdint>

namespace engine {

// Frame time of the running loop, advanced once per frame by the scene before any component runs.
// Game time is the sum of scaled frame times; unscaled time ignores the time scale.
class Time {
public:
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return s_frameCount; }

    // Starts a new frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds);
    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline float s_timeScale = 1.0f;
    static inline int64_t s_frameCount = 0;
};

}  // namespace engine
