#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Where the game's assets are, in this order:
//   $STACKWORKS_ASSET_DIR, when set (it must then hold the assets);
//   ../share/stackworks beside the executable's folder (an install prefix, or the installed package);
//   the source tree's assets/ the executable was built from (a build tree).
// nullopt with error set when none holds them.
std::optional<std::filesystem::path> FindAssetRoot(std::string& error);

// Whether dir holds the game's assets (its design tables and first scene).
bool IsAssetRoot(const std::filesystem::path& dir);

}  // namespace app
