#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define STACKWORKS_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACKWORKS_LEAK_CHECKS 1
#endif
#endif

#ifdef STACKWORKS_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// While one lives, the leak checker of sanitizer builds ignores what this thread allocates. The window
// system, the GL driver and the sound server keep process-long state they never free (and the GL driver is
// unloaded before the checker looks, so its frames cannot be named in a suppression); their start-up runs
// inside one of these so the checker keeps reporting our own leaks. Elsewhere it does nothing.
class ThirdPartyAllocations {
public:
#ifdef STACKWORKS_LEAK_CHECKS
    ThirdPartyAllocations() {
        __lsan_disable();
    }
    ~ThirdPartyAllocations() {
        __lsan_enable();
    }
#else
    // User-provided, so a guard that is only declared does not count as an unused variable.
    ThirdPartyAllocations() {}
    ~ThirdPartyAllocations() {}
#endif
    ThirdPartyAllocations(const ThirdPartyAllocations&) = delete;
    ThirdPartyAllocations& operator=(const ThirdPartyAllocations&) = delete;
};

}  // namespace engine
