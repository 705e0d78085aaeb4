#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

// What a script's `dump` writes: the frame and time, the game and battle states, the saved progress (gold,
// diamonds, current world and factory, each factory's pool and floor levels), the open windows in opening
// order and every active button and text of those windows by object path, so tests can check what a player
// would see and press.
nlohmann::json GameDumpJson();

// Writes GameDumpJson to `file`; false with `error` set when the file cannot be written.
bool WriteGameDump(const std::string& file, std::string& error);

}  // namespace app
