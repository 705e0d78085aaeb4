/*
 * Loads the design tables, the atlas files and the first scene once before play, and gathers what
 * is wrong with them into one list of messages. CheckGameData hands the same list to the three
 * checks in turn, so a fault found by one does not stop the next. Loading fills shared state in
 * RefDataMgr and Resources, which is emptied again whether or not the check passes. An empty list
 * means success; otherwise the list becomes one error text.
 */
#include "app/StartupCheck.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/refdata/RefDataChecker.h"
#include "game/refdata/RefDataMgr.h"

namespace app {
namespace {

void CheckTables(const std::filesystem::path& assetRoot, std::vector<std::string>& problems) {
    // The checker's own loading lines stay off the console; the level the player chose comes back after.
    const engine::LogLevel chosen = engine::Log::ConsoleLevel();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const DataCheckReport report = RefDataChecker::Check(assetRoot);
    engine::Log::SetConsoleLevel(chosen);
    for (const std::string& message : report.messages) {
        // These messages are plain text, so severity is read from the tag inside them; those
        // without it are dropped, while the entries of report.problems below all count.
        if (message.find("[error]") != std::string::npos) problems.push_back(message);
    }
    for (const DataProblem& problem : report.problems)
        problems.push_back(problem.ToString());
}

// Every atlas must at least be JSON: the parser's message carries the line and column.
void CheckAtlases(const std::filesystem::path& assetRoot, std::vector<std::string>& problems) {
    // With an error code, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot / "Atlas", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Caught for each file, so one broken atlas does not keep the rest from being checked.
        try {
            const nlohmann::json document = nlohmann::json::parse(text.str());
            // A file holding just [] parses well and is still reported here.
            if (!document.is_object() || !document.contains("sprites")) {
                problems.push_back(fmt::format("Atlas/{}: an atlas needs a \"sprites\" object",
                                               entry.path().filename().string()));
            }
        } catch (const nlohmann::json::exception& error) {
            problems.push_back(
                fmt::format("Atlas/{}: not valid JSON: {}", entry.path().filename().string(), error.what()));
        }
    }
}

void CheckScene(const std::string& firstScene, std::vector<std::string>& problems) {
    if (firstScene.empty()) return;
    // Must exist before the load, whose error records it collects.
    engine::LogCapture log;
    const bool loaded = engine::Resources::LoadTemplate(firstScene) != nullptr;
    for (const engine::LogRecord& record : log.Records()) {
        if (record.level == engine::LogLevel::Error) problems.push_back(record.text);
    }
    if (!loaded && problems.empty())
        problems.push_back(fmt::format("{}.json: the first scene is missing", firstScene));
}

}  // namespace

bool CheckGameData(const std::filesystem::path& assetRoot, const std::string& firstScene,
                   std::string& error) {
    std::vector<std::string> problems;
    CheckTables(assetRoot, problems);
    CheckAtlases(assetRoot, problems);
    // The scene is loaded by name alone, so the root has to be set first.
    engine::Resources::SetRoot(assetRoot);
    CheckScene(firstScene, problems);
    // The run loads everything again, through its own session.
    RefDataMgr::ClearAll();
    engine::Resources::Clear();
    if (problems.empty()) return true;
    error = fmt::format("the game's data in {} is damaged ({} problem{}):", assetRoot.string(),
                        problems.size(), problems.size() == 1 ? "" : "s");
    for (const std::string& problem : problems)
        error += "\n  " + problem;
    return false;
}

}  // namespace app
