#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "app/AssetRoot.h"
#include "app/GameSession.h"
#include "app/SaveClipboard.h"
#include "app/SaveTools.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "app/StartupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/SavePath.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/platform/InputSourceChain.h"
#include "engine/platform/web/WebPlatform.h"
#include "game/ads/SDKBundle.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelFrame.h"
#include "game/refdata/RefDataMgr.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/AdOverlay.h"
#include "game/ui/windows/SettingWindow.h"

namespace app {
namespace {

WebGame* g_game = nullptr;  // for the page's clipboard

// The page's side (its script defines these on Module); each is optional, so the game runs on any page.
EM_JS(void, PageSyncSave, (), {
    if (Module.stackworksSyncSave) Module.stackworksSyncSave();
});
EM_JS(void, PageCopy, (const char* text), {
    if (Module.stackworksCopy) Module.stackworksCopy(UTF8ToString(text));
});
EM_JS(void, PageOpen, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, PageStarted, (), {
    if (Module.stackworksStarted) Module.stackworksStarted();
});
EM_JS(void, PageMainScreen, (), { Module.stackworksMainScreenMs = performance.now(); });
EM_JS(void, PageEnded, (int status, const char* message), {
    if (Module.stackworksEnded) Module.stackworksEnded(status, UTF8ToString(message));
});

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A stamp of the save's files (database and journal): their sizes and change times.
long long SaveFilesStamp(const std::string& path) {
    long long stamp = 0;
    for (const char* suffix : {"", "-wal"}) {
        struct stat st {};
        if (::stat((path + suffix).c_str(), &st) != 0) continue;
        stamp = stamp * 1000003LL + static_cast<long long>(st.st_size) * 31 +
                static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    }
    return stamp;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const Options& options, std::string& error) {
    std::unique_ptr<WebGame> game(new WebGame());
    game->m_options = options;
    const std::optional<std::filesystem::path> assetRoot = FindAssetRoot(error);
    if (!assetRoot) return nullptr;
    if (!options.scriptPath.empty()) {
        game->m_script = ReadScriptFile(options.scriptPath, false, error);
        if (!game->m_script) return nullptr;
    }
    if (!CheckGameData(*assetRoot, "Scene/Main", error)) return nullptr;

    engine::WebPlatformOptions platformOptions;
    platformOptions.renderer.keepFrames = game->m_script.has_value();
    game->m_platform = engine::WebPlatform::Open(platformOptions, error);
    if (!game->m_platform) return nullptr;
    engine::Audio::Install(&game->m_platform->audio());

    const std::filesystem::path savePath = engine::DefaultSavePath();
    game->m_savePath = savePath.string();
    engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(savePath);
    if (!opened.store) {
        error = "cannot use the save: " + opened.error;
        return nullptr;
    }
    game->m_store = std::move(opened.store);
    if (!opened.movedAside.empty())
        engine::Log::Warning("the save was damaged; it was kept as {} and a new game started",
                             opened.movedAside);
    BackUpSaveForToday(savePath, UnixSeconds());

    WebGame* self = game.get();
    SettingWindow::SetQuitHandler([self] { self->m_stopAsked = true; });
    SaveClipboard::Clipboard clipboard;
    clipboard.set = [self](const std::string& text, std::string&) {
        self->m_clipboard = text;
        PageCopy(text.c_str());
        return true;
    };
    clipboard.get = [self](std::string&) { return std::optional<std::string>(self->m_clipboard); };
    game->m_transfer = std::make_unique<SaveClipboard>(
        savePath, std::move(clipboard),
        [] {
            LocalSave::Step step;
            ModelFrame::Save();
        },
        [self] { self->m_stopAsked = true; });
    SaveClipboard* transfer = game->m_transfer.get();
    SettingWindow::SetSaveTransfer(
        {[transfer] { return transfer->Export(); }, [transfer] { return transfer->Import(); }});
    InterfaceHooks::Installed().showStoreRating = [] {
        PageOpen(VelkGames::Bundles::Internal::SDKBundle::GetRateUrl().c_str());
    };
    game->NewSession();
    if (!game->m_session->started()) {
        error = "the game's first scene is missing from the assets";
        return nullptr;
    }
    game->m_lastFrameMs = emscripten_get_now();
    g_game = self;
    PageStarted();
    return game;
}

WebGame::~WebGame() {
    if (g_game == this) g_game = nullptr;
    EndSession();
    SettingWindow::SetQuitHandler(nullptr);
    SettingWindow::SetSaveTransfer({});
    InterfaceHooks::Installed().showStoreRating = nullptr;
    m_store.reset();
    PageSyncSave();
    if (m_platform && &engine::Audio::Current() == &m_platform->audio()) engine::Audio::Install(nullptr);
}

void WebGame::NewSession() {
    SessionOptions options;
    options.assetRoot = "/assets";
    options.firstScene = "Scene/Main";
    options.renderer = &m_platform->renderer();
    m_session = std::make_unique<GameSession>(*m_store, options);
    // The simulated ad network leaves its full-screen ads to the game to draw.
    AdOverlay::Instance();
    m_input = std::make_unique<engine::InputSourceChain>(
        std::vector<engine::IInputSource*>{&m_session->input(), &m_platform->input()});
    engine::Input::SetSource(m_input.get());
    GameSession* session = m_session.get();
    // A hidden tab runs no frames (and may be closed without a word): what the focus loss writes is handed
    // to the browser's storage at once.
    m_platform->SetFocusHandler([this, session](bool focused) {
        session->Focus(focused);
        SyncSaveIfChanged();
    });
    m_platform->SetLeaveHandler([this] { Leave(); });
    if (m_script)
        m_runner = std::make_unique<ScriptRunner>(*m_session, m_options.dt, [this] { return m_stopAsked; });
}

void WebGame::EndSession() {
    if (!m_session) return;
    m_platform->SetFocusHandler(nullptr);
    m_platform->SetLeaveHandler(nullptr);
    m_session->Quit();
    m_runner.reset();
    if (m_input && &engine::Input::source() == m_input.get()) engine::Input::SetSource(nullptr);
    m_session.reset();
    m_input.reset();
    SyncSaveIfChanged();
}

void WebGame::Leave() {
    if (!m_session) return;
    // Written out as on the desktop's quit; the session plays on if the page stays after all.
    {
        LocalSave::Step step;
        ModelFrame::Save();
    }
    m_store->Checkpoint();
    SyncSaveIfChanged();
}

bool WebGame::Frame() {
    if (m_exitStatus) return false;
    if (m_script) {
        if (!ScriptFrame()) return false;
    } else if (m_platform->focused()) {
        StepFree();
    }
    SyncSaveIfChanged();
    NoteMainScreen();
    if (!m_stopAsked) return true;
    EndSession();
    if (m_transfer->importPending()) {
        // The session wrote itself out and let go of the save: the import takes its place and the game starts
        // over on it, as a new start would.
        std::string message, error;
        if (m_transfer->ApplyImport(UnixSeconds(), message, error)) {
            engine::Log::Info("save: {}", message);
        } else {
            engine::Log::Error("save: the import was not applied, the save is unchanged: {}", error);
        }
        SingletonRegistry::ResetAll();
        RefDataMgr::ClearAll();
        m_stopAsked = false;
        NewSession();
        SyncSaveIfChanged();
        return true;
    }
    Finish(0, "The game has stopped. Reload the page to play again.");
    return false;
}

void WebGame::StepFree() {
    // Real frame time, clamped as on the desktop so a stall is not a leap.
    const double now = emscripten_get_now();
    const float dt = static_cast<float>(std::clamp((now - m_lastFrameMs) / 1000.0, 0.0, 0.1));
    m_lastFrameMs = now;
    m_session->Step(dt);
}

bool WebGame::ScriptFrame() {
    if (m_framesLeft > 0) {
        --m_framesLeft;
        m_session->Step(m_options.dt);
        return true;
    }
    // Commands other than waits run at once, one per frame, so each shows.
    const std::vector<ScriptCommand>& commands = *m_script;
    if (m_scriptLine >= commands.size() || m_runner->quit()) {
        if (m_stopAsked) return true;  // the quit path ends it
        EndSession();
        Finish(0, "script finished");
        return false;
    }
    const ScriptCommand& command = commands[m_scriptLine++];
    std::string error;
    if (!m_runner->Begin(command, m_framesLeft, error)) {
        engine::Log::Error("{}: {}", m_options.scriptPath, error);
        EndSession();
        Finish(1, error);
        return false;
    }
    if (command.kind == ScriptCommand::Kind::Quit) m_scriptLine = commands.size();
    return true;
}

void WebGame::NoteMainScreen() {
    if (m_mainScreenShown) return;
    const BaseWindow* main = WindowMgr::Instance().GetWindow("MainWindow");
    const BaseWindow* loading = WindowMgr::Instance().GetWindow("LoadingWindow");
    if (!main || !main->hasOpen || (loading && loading->hasOpen)) return;
    m_mainScreenShown = true;
    PageMainScreen();
}

void WebGame::SyncSaveIfChanged() {
    const long long stamp = SaveFilesStamp(m_savePath);
    if (stamp == m_saveStamp) return;
    m_saveStamp = stamp;
    PageSyncSave();
}

void WebGame::Finish(int status, const std::string& message) {
    m_exitStatus = status;
    engine::Log::Info("{}", message);
    PageEnded(status, message.c_str());
}

}  // namespace app

// The page's paste or upload: the text the settings' "Import save" reads.
extern "C" EMSCRIPTEN_KEEPALIVE void stackworks_set_clipboard(const char* text) {
    // The game lives as long as the page; without one there is nothing to import into.
    if (app::g_game && text) app::g_game->SetClipboard(text);
}
