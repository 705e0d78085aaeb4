/*
 * Loads a script from disk and checks it as a whole, so a mistake on the last line is found before
 * the first command runs.
 */
#include "app/ScriptFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace app {

std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::filesystem::path& path, bool headless,
                                                         std::string& error) {
    std::error_code ec;
    // The error_code forms report trouble through ec instead of throwing. A directory is refused
    // here with its own message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format(
            "cannot read the script {}: {}", path.string(),
            std::filesystem::exists(path, ec) ? "it is not a regular file" : "there is no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream, not text: an empty file sets the fail bit on text alone, so it passes
    // and parses to an empty script.
    if (!in || in.bad()) {
        error = fmt::format("cannot read the script {}", path.string());
        return std::nullopt;
    }
    std::optional<std::vector<ScriptCommand>> script = ParseScript(text.str(), error);
    if (!script) {
        // ParseScript names the line; the path goes in front.
        error = fmt::format("{}: {}", path.string(), error);
        return std::nullopt;
    }
    if (headless) {
        for (const ScriptCommand& command : *script) {
            if (command.kind != ScriptCommand::Kind::Screenshot) continue;
            error = fmt::format("{}: line {}: screenshot needs a window, and this run is headless",
                                path.string(), command.line);
            return std::nullopt;
        }
    }
    return script;
}

}  // namespace app
