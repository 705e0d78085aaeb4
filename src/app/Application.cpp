#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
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

// One session of play on the opened save, until the script ends, the window closes or a stop is asked.
// Returns the exit status. `scriptLine` is where the script starts and, afterwards, where it stopped.
int PlaySession(engine::KeyValueStore& store, const std::filesystem::path& assetRoot, WindowedRun* window,
                const CommandLine& cl, const std::vector<ScriptCommand>* script, size_t& scriptLine,
                const std::function<bool()>& shouldStop) {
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
    std::string error;
    if (script) {
        ScriptRunner runner(session, cl.dt, shouldStop);
        if (!runner.Run(*script, error, scriptLine)) {
            std::fprintf(stderr, "stackworks: %s: %s\n", cl.scriptPath.c_str(), error.c_str());
            session.Quit();
            return 1;
        }
        scriptLine = runner.next();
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

// The answers that need neither the game's assets nor the save: usage, version and the tools. Returns the
// exit status, or nothing when the command line asks for the game itself.
std::optional<int> RunWithoutGame(const CommandLine& cl) {
    if (cl.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::puts(VersionText().c_str());
        return 0;
    }
    if (cl.command == "check-data") return RunCheckData(cl.commandArgs, std::cout, std::cerr);
    if (cl.command == "sim") return RunSim(cl.commandArgs, std::cout, std::cerr);
    StartLogging(cl.logLevel);
    if (cl.command == "save") return RunSaveCommand(cl.commandArgs, std::cin, std::cout, std::cerr);
    return std::nullopt;
}

// What the game needs before anything is opened: the assets, a checked script (a typo costs nothing) and
// game data without damage (the start stops here, naming the problems). False with `error` set otherwise.
bool ReadyToStart(const CommandLine& cl, std::filesystem::path& assetRoot,
                  std::optional<std::vector<ScriptCommand>>& script, std::string& error) {
    const std::optional<std::filesystem::path> found = FindAssetRoot(error);
    if (!found) return false;
    assetRoot = *found;
    if (!cl.scriptPath.empty()) {
        script = ReadScriptFile(cl.scriptPath, cl.headless, error);
        if (!script) return false;
    }
    return CheckGameData(assetRoot, "Scene/Main", error);
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The opened save, and the shared lock held on it while the game plays, so that the save tools never
// replace the save under it.
struct OpenedSave {
    std::filesystem::path path;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    std::unique_ptr<engine::SaveLock> lock;
};

// Opens the save the command line names (or the default one), tells the player about a damaged save that
// was moved aside, and makes the day's backup. Null store when the save cannot be used (said on stderr).
OpenedSave OpenSave(const CommandLine& cl, bool toldInWindow) {
    OpenedSave save;
    save.path = cl.savePath.empty() ? engine::DefaultSavePath() : std::filesystem::path(cl.savePath);
    engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save.path);
    if (!opened.store) {
        std::fprintf(stderr, "stackworks: cannot use the save at %s: %s\n", save.path.c_str(),
                     opened.error.c_str());
        return save;
    }
    save.store = std::move(opened.store);
    engine::Log::Info("save: {}", save.path.string());
    std::string lockError;
    save.lock = engine::SaveLock::TryTake(save.path, engine::SaveLock::Mode::Shared, lockError);
    if (!save.lock) engine::Log::Warning("save: {}", lockError);
    if (!opened.movedAside.empty()) {
        const std::string saveFlag = cl.savePath.empty() ? "" : " --save " + cl.savePath;
        const std::string advice = DamagedSaveAdvice(save.path, opened.movedAside, saveFlag);
        engine::Log::Warning(advice);
        // A player who starts the game from the menu sees no console.
        if (toldInWindow) ShowSaveNotice(advice);
    }
    BackUpSaveForToday(save.path, UnixNow());
    return save;
}

// The clipboard the save goes through: the desktop's with a window, one of the run's own without (scripts).
SaveClipboard::Clipboard MakeClipboard(bool windowed, std::string& headlessText) {
    SaveClipboard::Clipboard clipboard;
    if (windowed) {
        clipboard.set = engine::SetClipboardText;
        clipboard.get = engine::ClipboardText;
        return clipboard;
    }
    clipboard.set = [&headlessText](const std::string& text, std::string&) {
        headlessText = text;
        return true;
    };
    clipboard.get = [&headlessText](std::string&) { return std::optional<std::string>(headlessText); };
    return clipboard;
}

// The settings' quit button asks for the same stop as closing the window, for as long as this lives.
struct QuitHook {
    explicit QuitHook(bool& asked) {
        SettingWindow::SetQuitHandler([&asked] { asked = true; });
    }
    ~QuitHook() { SettingWindow::SetQuitHandler(nullptr); }
};

// The settings' export and import buttons go through `transfer`, for as long as this lives.
struct TransferHook {
    explicit TransferHook(SaveClipboard& transfer) {
        SettingWindow::SetSaveTransfer(
            {[&transfer] { return transfer.Export(); }, [&transfer] { return transfer.Import(); }});
    }
    ~TransferHook() { SettingWindow::SetSaveTransfer({}); }
};

// Sessions of play on the open save until one ends without a checked import waiting; after such an
// import the session has written itself out and let go of the save, the import takes its place and the game
// starts over on it, as a new start would. Returns the exit status.
int PlayUntilDone(OpenedSave& save, const std::filesystem::path& assetRoot, WindowedRun* window,
                  const CommandLine& cl, const std::vector<ScriptCommand>* script) {
    bool stopAsked = false;  // by the settings' quit button, or by a checked import
    const QuitHook quitHook(stopAsked);
    // Closing the window is a stop request like SIGTERM: the run ends through the quit path.
    auto shouldStop = [window, &stopAsked] {
        return g_stopSignal != 0 || stopAsked || (window && window->quitRequested());
    };
    std::string headlessClipboard;
    SaveClipboard saveClipboard(
        save.path, MakeClipboard(window != nullptr, headlessClipboard),
        [] {
            LocalSave::Step step;
            ModelFrame::Save();
        },
        [&stopAsked] { stopAsked = true; });
    const TransferHook transferHook(saveClipboard);

    size_t scriptLine = 0;  // where a script goes on after an import restarted the game
    for (;;) {
        const int status = PlaySession(*save.store, assetRoot, window, cl, script, scriptLine, shouldStop);
        if (status != 0 || !saveClipboard.importPending()) return status;
        std::string message;
        std::string error;
        if (saveClipboard.ApplyImport(UnixNow(), message, error)) {
            engine::Log::Info("save: {}", message);
        } else {
            engine::Log::Error("save: the import was not applied, the save is unchanged: {}", error);
        }
        SingletonRegistry::ResetAll();
        RefDataMgr::ClearAll();
        stopAsked = false;
    }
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
    if (const std::optional<int> status = RunWithoutGame(*cl)) return *status;

    std::filesystem::path assetRoot;
    std::optional<std::vector<ScriptCommand>> script;
    if (!ReadyToStart(*cl, assetRoot, script, error)) {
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

    OpenedSave save = OpenSave(*cl, window && !script && cl->frames < 0);
    if (!save.store) return 1;
    engine::Log::Info("assets: {}", assetRoot.string());
    return PlayUntilDone(save, assetRoot, window.get(), *cl, script ? &*script : nullptr);
}

}  // namespace app
