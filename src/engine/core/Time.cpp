/*
 * Advances the shared frame clocks, applying the time scale to game time only, and resets them.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    // A negative duration counts as zero, so neither clock runs backwards.
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    s_unscaledDeltaTime = unscaledSeconds;
    s_deltaTime = unscaledSeconds * s_timeScale;
    s_unscaledTime += unscaledSeconds;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_timeScale = 1.0f;
    s_frameCount = 0;
}

}  // namespace engine
