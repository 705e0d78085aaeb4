#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files, after the XDG base directory rules: a variable that is unset, empty or
// relative is ignored in favour of the default under the home directory ($HOME, else the password entry).

// $XDG_DATA_HOME, else ~/.local/share: the user's data folder (fonts, the save).
std::filesystem::path DataHome();
// $HOME, else the password entry's home; empty when there is none.
std::filesystem::path HomeDir();

// $XDG_DATA_HOME/stackworks/save.db, else ~/.local/share/stackworks/save.db.
std::filesystem::path DefaultSavePath();

// $XDG_STATE_HOME/stackworks, else ~/.local/state/stackworks.
std::filesystem::path DefaultStateDir();

}  // namespace engine
