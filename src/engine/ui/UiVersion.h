#pragma once

#include <cstdint>

namespace engine {

// Counts changes to interface settings that the engine cannot see in the object tree itself: rectangle
// settings, raycast flags, group flags, layout settings, and interface components waking, enabling,
// disabling or going away. Hit-test caches compare it (with the tree's structure, active flags and
// transforms) to know whether what they hold still holds.
class UiVersion {
public:
    static uint64_t current() { return s_version; }
    static void Bump() { ++s_version; }

private:
    static inline uint64_t s_version = 1;
};

}  // namespace engine
