#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetRoot.h"
#include "app/CheckData.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SaveClipboard.h"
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
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/SaveLock.h"
#include "engine/data/SavePath.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/platform/SdlClipboard.h"
#include "game/ads/SDKBundle.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelFrame.h"
#include "game/refdata/RefDataMgr.h"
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

// A scripted run's time: the clock its game reads, which starts at the real time and then follows the script,
// and the absence that ended the last session (`away SECONDS cold`; negative when none did).
struct ScriptTime {
    engine::SystemClock real;
    engine::SteppedClock clock{real};
    double coldAway = -1.0;
};

// One session of play on the opened save, until the script ends, the window closes or a stop is asked.
// Returns the exit status. `scriptLine` is where the script starts and, afterwards, where it stopped.
int PlaySession(engine::KeyValueStore& store, const std::filesystem::path& assetRoot, WindowedRun* window,
                const CommandLine& cl, const std::vector<ScriptCommand>* script, size_t& scriptLine,
                ScriptTime* scriptTime, const std::function<bool()>& shouldStop) {
    SessionOptions options;
    options.assetRoot = assetRoot;
    options.firstScene = "Scene/Main";
    if (window) options.renderer = &window->renderer();
    GameSession session(store, options);
    if (!session.started()) {
        std::fputs("stackworks: the game's first scene is missing from the assets\n", stderr);
        return 1;
    }
    // The simulated ad network leaves its full-screen ads to the game to draw.
    AdOverlay::Instance();
    // A player's run follows the window into the background; scripts and runs of N frames are automation.
    if (window) window->Attach(session, script == nullptr && cl.frames < 0);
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
    std::string error;
    if (script) {
        ScriptRunner runner(session, cl.dt, shouldStop);
        runner.SetClock(&scriptTime->clock);
        if (!runner.Run(*script, error, scriptLine)) {
            std::fprintf(stderr, "stackworks: %s: %s\n", cl.scriptPath.c_str(), error.c_str());
            session.Quit();
            return 1;
        }
        scriptLine = runner.next();
        scriptTime->coldAway = runner.coldAwaySeconds();
    } else if (window) {
        if (!window->Run(session, cl.frames, cl.screenshotPath, shouldStop, error)) {
            std::fprintf(stderr, "stackworks: %s\n", error.c_str());
            session.Quit();
            return 1;
        }
    } else {
        session.RunHeadless(cl.frames, cl.dt, shouldStop);
    }
    session.Quit();
    return 0;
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

    // The settings' quit button asks for the same stop as closing the window; so does a checked import.
    bool stopAsked = false;
    struct QuitHook {
        explicit QuitHook(bool& asked) {
            SettingWindow::SetQuitHandler([&asked] { asked = true; });
        }
        ~QuitHook() { SettingWindow::SetQuitHandler(nullptr); }
    } quitHook(stopAsked);
    // Closing the window is a stop request like SIGTERM: the run ends through the quit path.
    auto shouldStop = [&window, &stopAsked] {
        return g_stopSignal != 0 || stopAsked || (window && window->quitRequested());
    };
    // The save through the clipboard: the desktop's with a window, one of the run's own without (scripts).
    std::string headlessClipboard;
    SaveClipboard::Clipboard clipboard;
    if (window) {
        clipboard.set = engine::SetClipboardText;
        clipboard.get = engine::ClipboardText;
    } else {
        clipboard.set = [&headlessClipboard](const std::string& text, std::string&) {
            headlessClipboard = text;
            return true;
        };
        clipboard.get = [&headlessClipboard](std::string&) {
            return std::optional<std::string>(headlessClipboard);
        };
    }
    SaveClipboard saveClipboard(
        savePath, std::move(clipboard),
        [] {
            LocalSave::Step step;
            ModelFrame::Save();
        },
        [&stopAsked] { stopAsked = true; });
    struct TransferHook {
        explicit TransferHook(SaveClipboard& transfer) {
            SettingWindow::SetSaveTransfer(
                {[&transfer] { return transfer.Export(); }, [&transfer] { return transfer.Import(); }});
        }
        ~TransferHook() { SettingWindow::SetSaveTransfer({}); }
    } transferHook(saveClipboard);

    size_t scriptLine = 0;  // where a script goes on after an import or an absence restarted the game
    std::optional<ScriptTime> scriptTime;
    std::optional<engine::ScopedClock> scriptClock;
    if (script) {
        scriptTime.emplace();
        scriptClock.emplace(scriptTime->clock);
    }
    for (;;) {
        const int status =
            PlaySession(*opened.store, *assetRoot, window.get(), *cl, script ? &*script : nullptr, scriptLine,
                        scriptTime ? &*scriptTime : nullptr, shouldStop);
        if (status != 0) return status;
        if (scriptTime && scriptTime->coldAway >= 0.0 && !saveClipboard.importPending()) {
            // The game quit; it starts again on the same save once the absence has passed.
            scriptTime->clock.AdvanceSeconds(scriptTime->coldAway);
            scriptTime->coldAway = -1.0;
            SingletonRegistry::ResetAll();
            RefDataMgr::ClearAll();
            continue;
        }
        if (!saveClipboard.importPending()) return status;
        // The session wrote itself out and let go of the save: the import takes its place and the game starts
        // over on it, as a new start would.
        std::string message;
        const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        if (saveClipboard.ApplyImport(now, message, error)) {
            engine::Log::Info("save: {}", message);
        } else {
            engine::Log::Error("save: the import was not applied, the save is unchanged: {}", error);
        }
        SingletonRegistry::ResetAll();
        RefDataMgr::ClearAll();
        stopAsked = false;
    }
}

}  // namespace app
