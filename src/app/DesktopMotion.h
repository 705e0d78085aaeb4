#pragma once

namespace app {

// Whether the desktop asks for less motion. SDL 2 reports no such setting, so the environment says it:
// STACKWORKS_REDUCED_MOTION=1 (or 0). Without it, false. The player's own choice in the settings wins.
bool DesktopAsksReducedMotion();

}  // namespace app
