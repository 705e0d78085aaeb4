#pragma once

#include <cstdlib>

#include "engine/core/Log.h"

// Every run of a loader on hostile input logs what it refuses; printed (or even formatted) thousands of
// times a second, that would be most of a run's time. The console stays muted unless
// STACKWORKS_FUZZ_LOG is set, as when replaying a crash to read what led up to it.
inline void QuietLog() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetConsoleMuted(std::getenv("STACKWORKS_FUZZ_LOG") == nullptr);
}
