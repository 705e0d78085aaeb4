#pragma once

#include <stdlib.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/data/KeyValueStore.h"

namespace test_support {

// Where the game's clock starts in a run under test (STACKWORKS_TEST_CLOCK): it then moves only with the
// frames the game steps, so a test knows every stamp and day the run sees.
inline constexpr int64_t kTestClockStart = 1'800'000'000;

// Makes the runs this process starts from now on use the test clock.
inline void UseTestClock() {
    ::setenv("STACKWORKS_TEST_CLOCK", std::to_string(kTestClockStart).c_str(), 1);
}

// Marks the test clock's day's daily sign-in as already offered ("SignAutoOpenDay" = that local day), so
// its window does not open by itself over what a test looks at. The run must use the test clock.
inline void MarkTodaysSignInShown(engine::KeyValueStore& store) {
    const std::time_t now = static_cast<std::time_t>(kTestClockStart);
    std::tm local{};
    localtime_r(&now, &local);
    store.SetInt("SignAutoOpenDay", static_cast<int>((now + local.tm_gmtoff) / 86400));
}

}  // namespace test_support
