#pragma once

#include <optional>
#include <string>

#include "engine/data/SaveSnapshot.h"

namespace app {

// What a value may be under each key the game keeps in its save: the kind the game writes there and the
// range the game can produce. The save tools check every value against these before a save is replaced,
// so a hand-edited or damaged copy never reaches the game.

// Why the entry cannot be in a save of this game ("should be an int, not a string", "must not be
// negative", "is not a key of this game", ...); nullopt when it can.
std::optional<std::string> CheckSaveEntry(const engine::SaveEntry& entry);

}  // namespace app
