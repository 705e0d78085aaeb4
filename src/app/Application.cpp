#include "app/Application.h"

#include <sys/stat.h>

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
#include "app/TestClock.h"
#include "app/Version.h"
#include "app/WindowedRun.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/data/SaveLock.h"
#include "engine/data/SavePath.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/platform/SdlClipboard.h"
#include "game/ads/SDKBundle.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelFrame.h"
#include "game/refdata/RefDataChecker.h"
#include "game/refdata/RefDataMgr.h"
#include "game/ui/hud/AdOverlay.h"
#include "game/ui/windows/SettingWindow.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

// An error for the player's terminal: the names and values in it come from files and command lines, so no
// byte of them may steer the terminal.
void SayError(const std::string& text) {
    std::fputs(("stackworks: " + engine::EscapeForTerminal(text, true) + "\n").c_str(), stderr);
}

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// The English after a fixed log text that is not plain about what went wrong.
std::string GlossLogLine(std::string_view line) {
    std::string english = ExplainInEnglish(line);
    return english.empty() ? LocalAssetMgr::ExplainInEnglish(line) : english;
}

// The console and, beside the analytics, a rotating log file of three files of 1 MB.
void StartLogging(engine::LogLevel level) {
    engine::Log::SetGloss(&GlossLogLine);
    engine::Log::SetConsoleLevel(level);
    engine::Log::SetFileLevel(level);
    const std::filesystem::path file = engine::DefaultStateDir() / "stackworks.log";
    // The game's own folder, made open by an older version, becomes the player's alone like the log in it.
    struct stat folder {};
    if (::stat(file.parent_path().c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && (folder.st_mode & 077))
        ::chmod(file.parent_path().c_str(), 0700);
    std::string error;
    if (!engine::Log::OpenFile(file, 1024 * 1024, 3, error))
        engine::Log::Warning("cannot write the log file {}: {}", file.string(), error);
}

// A scripted run's time: the clock its game reads, which starts at the real time and then follows the script,
// and the absence that ended the last session (`away SECONDS cold`; negative when none did).
// Under a test clock the script's time starts from it instead of the real one.
struct ScriptTime {
    engine::SystemClock real;
    engine::SteppedClock clock{
        TestClock::Installed() ? static_cast<const engine::Clock&>(*TestClock::Installed()) : real};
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
            SayError(cl.scriptPath + ": " + error);
            session.Quit();
            return 1;
        }
        scriptLine = runner.next();
        scriptTime->coldAway = runner.coldAwaySeconds();
    } else if (window) {
        if (!window->Run(session, cl.frames, cl.screenshotPath, shouldStop, error)) {
            SayError(error);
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
    if (cl.command == "check-data") {
        // The report quotes the tables' own text.
        std::ostringstream out, err;
        const int status = RunCheckData(cl.commandArgs, out, err);
        std::cout << engine::EscapeForTerminal(out.str(), true);
        std::cerr << engine::EscapeForTerminal(err.str(), true);
        return status;
    }
    if (cl.command == "sim") return RunSim(cl.commandArgs, std::cout, std::cerr);
    StartLogging(cl.logLevel);
    if (cl.command == "save") {
        // Its errors quote the files it reads; its output is the export itself and stays as it is.
        std::ostringstream err;
        const int status = RunSaveCommand(cl.commandArgs, std::cin, std::cout, err);
        std::cerr << engine::EscapeForTerminal(err.str(), true);
        return status;
    }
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

// The opened save.
struct OpenedSave {
    std::filesystem::path path;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
};

// Opens the save the command line names (or the default one), tells the player about a damaged save that
// was moved aside, and makes the day's backup. Null store when the save cannot be used (said on stderr).
OpenedSave OpenSave(const CommandLine& cl, const std::filesystem::path& path, bool toldInWindow) {
    OpenedSave save;
    save.path = path;
    engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save.path);
    if (!opened.store) {
        SayError("cannot use the save at " + save.path.string() + ": " + opened.error);
        return save;
    }
    save.store = std::move(opened.store);
    engine::Log::Info("save: {}", save.path.string());
    if (!opened.movedAside.empty()) {
        const std::string saveFlag = cl.savePath.empty() ? "" : " --save " + cl.savePath;
        const std::string advice = DamagedSaveAdvice(save.path, opened.movedAside, saveFlag);
        engine::Log::Warning(advice);
        // A player who starts the game from the menu sees no console.
        if (toldInWindow) ShowSaveNotice(advice);
    }
    BackUpSaveForToday(save.path, WallSeconds());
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

    size_t scriptLine = 0;  // where a script goes on after an import or an absence restarted the game
    std::optional<ScriptTime> scriptTime;
    std::optional<engine::ScopedClock> scriptClock;
    if (script) {
        scriptTime.emplace();
        scriptClock.emplace(scriptTime->clock);
    }
    for (;;) {
        const int status = PlaySession(*save.store, assetRoot, window, cl, script, scriptLine,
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
        std::string error;
        if (saveClipboard.ApplyImport(WallSeconds(), message, error)) {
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
    // Tests give the run a clock of its own, which only the game's frames move.
    std::string clockError;
    const std::optional<int64_t> testStart = TestClock::StartFromEnvironment(clockError);
    if (!clockError.empty()) {
        SayError(clockError);
        return 2;
    }
    std::optional<TestClock> testClock;
    if (testStart) testClock.emplace(*testStart);
    struct ClockHook {
        explicit ClockHook(TestClock* clock) { TestClock::SetInstalled(clock); }
        ~ClockHook() { TestClock::SetInstalled(nullptr); }
    } clockHook(testClock ? &*testClock : nullptr);
    // A write past the file size limit (ulimit -f) fails like one on a full disk, which the save survives,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(args, error);
    if (!cl) {
        SayError(error);
        std::fputs(UsageText(), stderr);
        return 2;
    }
    if (const std::optional<int> status = RunWithoutGame(*cl)) return *status;

    std::filesystem::path assetRoot;
    std::optional<std::vector<ScriptCommand>> script;
    if (!ReadyToStart(*cl, assetRoot, script, error)) {
        SayError(error);
        return 1;
    }

    // Installed before anything is written: a stop request at any point takes the quit path.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const std::filesystem::path savePath =
        cl->savePath.empty() ? engine::DefaultSavePath() : std::filesystem::path(cl->savePath);
    // One game per save, held while it plays (the save tools take it too, to replace the save): a second
    // game on the same save stops here, before touching it.
    const engine::SaveLock::Result saveLock = engine::SaveLock::TryTake(savePath);
    if (saveLock.inUse) {
        SayError(saveLock.error + ": quit that game first, or play on another save with --save FILE");
        return 1;
    }
    if (!saveLock.lock) engine::Log::Warning("save: {}", saveLock.error);

    // The window comes before the save: a machine without a display costs the save nothing.
    std::unique_ptr<WindowedRun> window;
    if (!cl->headless) {
        window = WindowedRun::Open(*cl, error);
        if (!window) {
            SayError(error + "; run it with --headless, or under xvfb-run");
            return 1;
        }
    }

    OpenedSave save = OpenSave(*cl, savePath, window && !script && cl->frames < 0);
    if (!save.store) return 1;
    engine::Log::Info("assets: {}", assetRoot.string());
    return PlayUntilDone(save, assetRoot, window.get(), *cl, script ? &*script : nullptr);
}

}  // namespace app
