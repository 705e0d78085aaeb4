#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetRoot.h"
#include "app/CheckData.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SaveNotice.h"
#include "app/SaveTools.h"
#include "app/Script.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "app/StartupCheck.h"
#include "app/StoreRating.h"
#include "app/Version.h"
#include "app/WindowedRun.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Log.h"
#include "engine/data/SaveLock.h"
#include "engine/data/SavePath.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "game/ads/SDKBundle.h"
#include "game/model/InterfaceHooks.h"
#include "game/ui/AdOverlay.h"
#include "game/ui/SettingWindow.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// The console and, beside the analytics, a rotating log file of three files of 1 MB.
void StartLogging(engine::LogLevel level) {
    engine::Log::SetConsoleLevel(level);
    engine::Log::SetFileLevel(level);
    const std::filesystem::path file = engine::DefaultStateDir() / "stackworks.log";
    std::string error;
    if (!engine::Log::OpenFile(file, 1024 * 1024, 3, error))
        engine::Log::Warning("cannot write the log file {}: {}", file.string(), error);
}

}  // namespace

int RunApplication(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "stackworks: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl->version) {
        std::puts(VersionText().c_str());
        return 0;
    }
    if (cl->command == "check-data") return RunCheckData(cl->commandArgs, std::cout, std::cerr);
    if (cl->command == "sim") return RunSim(cl->commandArgs, std::cout, std::cerr);
    StartLogging(cl->logLevel);
    if (cl->command == "save") return RunSaveCommand(cl->commandArgs, std::cin, std::cout, std::cerr);
    const std::optional<std::filesystem::path> assetRoot = FindAssetRoot(error);
    if (!assetRoot) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        return 1;
    }

    // A script is read and checked before the save is touched, so a typo costs nothing.
    std::optional<std::vector<ScriptCommand>> script;
    if (!cl->scriptPath.empty()) {
        script = ReadScriptFile(cl->scriptPath, cl->headless, error);
        if (!script) {
            std::fprintf(stderr, "stackworks: %s\n", error.c_str());
            return 1;
        }
    }

    // Damaged game data stops the start here, naming the problems, before the save is touched.
    if (!CheckGameData(*assetRoot, "Scene/Main", error)) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        return 1;
    }

    // Installed before anything is written: a stop request at any point takes the quit path.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // The window comes before the save: a machine without a display costs the save nothing.
    std::unique_ptr<WindowedRun> window;
    if (!cl->headless) {
        window = WindowedRun::Open(*cl, error);
        if (!window) {
            std::fprintf(stderr, "stackworks: %s; run it with --headless, or under xvfb-run\n",
                         error.c_str());
            return 1;
        }
    }

    const std::filesystem::path savePath =
        cl->savePath.empty() ? engine::DefaultSavePath() : std::filesystem::path(cl->savePath);
    engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(savePath);
    if (!opened.store) {
        std::fprintf(stderr, "stackworks: cannot use the save at %s: %s\n", savePath.c_str(),
                     opened.error.c_str());
        return 1;
    }
    engine::Log::Info("save: {}", savePath.string());
    // Held while the game plays, so that the save tools never replace the save under it.
    std::string lockError;
    const std::unique_ptr<engine::SaveLock> saveLock =
        engine::SaveLock::TryTake(savePath, engine::SaveLock::Mode::Shared, lockError);
    if (!saveLock) engine::Log::Warning("save: {}", lockError);
    if (!opened.movedAside.empty()) {
        const std::string saveFlag = cl->savePath.empty() ? "" : " --save " + cl->savePath;
        const std::string advice = DamagedSaveAdvice(savePath, opened.movedAside, saveFlag);
        engine::Log::Warning(advice);
        // A player who starts the game from the menu sees no console.
        if (window && !script && cl->frames < 0) ShowSaveNotice(advice);
    }
    BackUpSaveForToday(savePath, std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
    engine::Log::Info("assets: {}", assetRoot->string());

    SessionOptions options;
    options.assetRoot = *assetRoot;
    options.firstScene = "Scene/Main";
    if (window) options.renderer = &window->renderer();
    GameSession session(*opened.store, options);
    if (!session.started()) {
        std::fputs("stackworks: the game's first scene is missing from the assets\n", stderr);
        return 1;
    }
    // The simulated ad network leaves its full-screen ads to the game to draw.
    AdOverlay::Instance();
    if (window) window->Attach(session);
    // Only a player at a desktop gets the store's rating page; headless runs record the request.
    struct RatingHook {
        explicit RatingHook(bool windowed) {
            if (!windowed) return;
            InterfaceHooks::Installed().showStoreRating =
                [rating = StoreRating(VelkGames::Bundles::Internal::SDKBundle::GetRateUrl())] {
                    rating.Show();
                };
        }
        ~RatingHook() { InterfaceHooks::Installed().showStoreRating = nullptr; }
    } ratingHook(window != nullptr);
    // The settings' quit button asks for the same stop as closing the window.
    struct QuitHook {
        bool asked = false;
        QuitHook() {
            SettingWindow::SetQuitHandler([this] { asked = true; });
        }
        ~QuitHook() { SettingWindow::SetQuitHandler(nullptr); }
    } quitHook;
    // Closing the window is a stop request like SIGTERM: the run ends through the quit path.
    auto shouldStop = [&window, &quitHook] {
        return g_stopSignal != 0 || quitHook.asked || (window && window->quitRequested());
    };
    if (script) {
        ScriptRunner runner(session, cl->dt, shouldStop);
        if (!runner.Run(*script, error)) {
            std::fprintf(stderr, "stackworks: %s: %s\n", cl->scriptPath.c_str(), error.c_str());
            session.Quit();
            return 1;
        }
    } else if (window) {
        if (!window->Run(session, cl->frames, cl->screenshotPath, shouldStop, error)) {
            std::fprintf(stderr, "stackworks: %s\n", error.c_str());
            session.Quit();
            return 1;
        }
    } else {
        session.RunHeadless(cl->frames, cl->dt, shouldStop);
    }
    session.Quit();
    return 0;
}

}  // namespace app
