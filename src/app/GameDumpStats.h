#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The dump's "notation" (how amounts are written) and "stats": the lifetime figures, the income breakdown
// of the current world, the play history's samples and, while the statistics window is open, what its chart
// draws (span, axis labels, time labels and the line heights).
void AddStatsDump(nlohmann::json& dump);

}  // namespace app
