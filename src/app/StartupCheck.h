#pragma once

#include <filesystem>
#include <string>

namespace app {

// Checks, before the save is touched, the game data a run cannot do without: every design table (as
// `check-data` does), every sprite atlas, and the templates of the first scene, the main screen and every
// factory and floor of the tables. Returns false with `error` naming each problem by file, line and column
// where the loader knows them. Optional files (sounds, the other window templates, products and effects)
// are left to their loaders, which log a damaged one once and play on.
bool CheckGameData(const std::filesystem::path& assetRoot, const std::string& firstScene, std::string& error);

}  // namespace app
