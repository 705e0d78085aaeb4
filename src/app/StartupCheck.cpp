#include "app/StartupCheck.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/refdata/RefDataChecker.h"
#include "game/refdata/RefDataMgr.h"
#include "game/scene/SceneTemplates.h"

namespace app {
namespace {

void CheckTables(const std::filesystem::path& assetRoot, std::vector<std::string>& problems) {
    // The checker's own loading lines stay off the console; the level the player chose comes back after.
    const engine::LogLevel chosen = engine::Log::ConsoleLevel();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const DataCheckReport report = RefDataChecker::Check(assetRoot);
    engine::Log::SetConsoleLevel(chosen);
    for (const std::string& message : report.messages) {
        if (message.find("[error]") == std::string::npos) continue;
        const std::string english = ExplainInEnglish(message);
        problems.push_back(english.empty() ? message : message + "  (" + english + ")");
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

// Window templates the game cannot play without: the main screen. The others (the currency bar, dialogs)
// cost only themselves when damaged, and their loaders say so.
constexpr const char* kNeededWindows[] = {"ui/Win_MainWindow"};

// Loads each template the game needs; a damaged one is named by its loader (with line and column for
// JSON), a missing one here.
void CheckTemplates(const std::vector<std::string>& paths, std::vector<std::string>& problems) {
    for (const std::string& path : paths) {
        engine::LogCapture log;
        const bool loaded = engine::Resources::LoadTemplate(path) != nullptr;
        bool named = false;
        for (const engine::LogRecord& record : log.Records()) {
            if (record.level != engine::LogLevel::Error) continue;
            problems.push_back(record.text);
            named = true;
        }
        if (!loaded && !named)
            problems.push_back(fmt::format("{}.json: missing, and the game needs it", path));
    }
}

std::vector<std::string> NeededTemplates(const std::string& firstScene) {
    std::vector<std::string> paths;
    if (!firstScene.empty()) paths.push_back(firstScene);
    paths.insert(paths.end(), std::begin(kNeededWindows), std::end(kNeededWindows));
    // From the tables just loaded: every factory and every floor the player can reach.
    const std::vector<std::string> scene = NeededSceneTemplates();
    paths.insert(paths.end(), scene.begin(), scene.end());
    return paths;
}

}  // namespace

bool CheckGameData(const std::filesystem::path& assetRoot, const std::string& firstScene,
                   std::string& error) {
    std::vector<std::string> problems;
    CheckTables(assetRoot, problems);
    CheckAtlases(assetRoot, problems);
    engine::Resources::SetRoot(assetRoot);
    CheckTemplates(NeededTemplates(firstScene), problems);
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
