#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The dump's "hud": whether each control of the main window and the currency bar is shown (by field
// name), the pool and currency texts, the multiplier label, the CEO rows, the bonus timers and the flying
// reward bubble. Null while the main window has not been made.
nlohmann::json HudDumpJson();

}  // namespace app
