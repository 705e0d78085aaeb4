/*
 * Probes candidate folders for two known files and returns the first that holds both. A set,
 * non-empty environment variable ends the search either way, so a wrong override is reported
 * rather than hidden by a fallback.
 */
#include "app/AssetRoot.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

bool IsAssetRoot(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "refdata" / "floor.txt", ec) &&
           fs::is_regular_file(dir / "Scene" / "Main.json", ec);
}

std::optional<fs::path> FindAssetRoot(std::string& error) {
    if (const char* dir = std::getenv("STACKWORKS_ASSET_DIR"); dir && *dir) {
        if (IsAssetRoot(dir)) return fs::path(dir);
        error = std::string("STACKWORKS_ASSET_DIR is ") + dir + ", which does not hold the game's assets";
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parent steps drop the file name and its folder: /usr/bin/stackworks gives
        // /usr/share/stackworks. If the link cannot be read, this candidate is skipped.
        const fs::path installed =
            (exe.parent_path().parent_path() / "share" / "stackworks").lexically_normal();
        if (IsAssetRoot(installed)) return installed;
    }
    const fs::path built = STACKWORKS_ASSET_DIR;
    if (IsAssetRoot(built)) return built;
    error = "cannot find the game's assets (looked in ../share/stackworks beside the executable and in " +
            built.string() + "); set STACKWORKS_ASSET_DIR to their folder";
    return std::nullopt;
}

}  // namespace app
