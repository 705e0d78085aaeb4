#pragma once

#include <ctime>

#include "engine/data/KeyValueStore.h"

namespace test_support {

// Marks today's daily sign-in as already offered ("SignAutoOpenDay" = today's local day), so its window
// does not open by itself over what a test looks at.
inline void MarkTodaysSignInShown(engine::KeyValueStore& store) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    store.SetInt("SignAutoOpenDay", static_cast<int>((now + local.tm_gmtoff) / 86400));
}

}  // namespace test_support
