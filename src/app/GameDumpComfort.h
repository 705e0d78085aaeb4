#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The dump's "notation" (how amounts are written), "reducedMotion", "largerText" and "stats": the lifetime
// figures, the income breakdown of the current world, the play history's samples and, while the statistics
// window is open, what its chart draws (span, axis labels, time labels and the line heights).
void AddStatsDump(nlohmann::json& dump);
// The dump's "away": what the last return of this run measured (the time away, counted and the cap, each
// factory's pool gain and their total, the boosts that ran out, the floors whose build finished).
void AddAwayDump(nlohmann::json& dump);
// The dump's "focus": the window whose controls the keyboard moves over and the focused control's path while
// the focus ring shows (null otherwise).
void AddFocusDump(nlohmann::json& dump);

}  // namespace app
