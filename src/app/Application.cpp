#include "app/Application.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckData.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StoreRating.h"
#include "app/WindowedRun.h"
#include "engine/core/Log.h"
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
    if (cl->command == "check-data") return RunCheckData(cl->commandArgs, std::cout, std::cerr);

    // A script is read and checked before the save is touched, so a typo costs nothing.
    std::optional<std::vector<ScriptCommand>> script;
    if (!cl->scriptPath.empty()) {
        std::ifstream in(cl->scriptPath);
        if (!in) {
            std::fprintf(stderr, "stackworks: cannot read the script %s\n", cl->scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = ParseScript(text.str(), error);
        if (!script) {
            std::fprintf(stderr, "stackworks: %s: %s\n", cl->scriptPath.c_str(), error.c_str());
            return 2;
        }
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

    SessionOptions options;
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
