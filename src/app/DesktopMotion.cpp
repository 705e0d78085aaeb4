/*
 * Reads STACKWORKS_REDUCED_MOTION afresh on each call; only "1", "true", "yes" and "on", in lower
 * case, count.
 */
#include "app/DesktopMotion.h"

#include <cstdlib>
#include <string_view>

namespace app {

bool DesktopAsksReducedMotion() {
    const char* value = std::getenv("STACKWORKS_REDUCED_MOTION");
    if (value == nullptr) return false;
    const std::string_view text(value);
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

}  // namespace app
