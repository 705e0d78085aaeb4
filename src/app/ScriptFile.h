#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

// Reads and checks the script at path before anything else of the run happens. Refuses (nullopt, `error`
// names the file and the line) a path that is not a readable regular file, a script that does not parse,
// and in a headless run a screenshot, which such a run cannot take.
std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::filesystem::path& path, bool headless,
                                                         std::string& error);

}  // namespace app
