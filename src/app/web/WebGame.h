#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class InputSourceChain;
class SqliteKeyValueStore;
class WebPlatform;
}  // namespace engine

namespace app {

class GameSession;
class SaveClipboard;
class ScriptRunner;

// The game in a browser tab. The browser calls Frame once per displayed frame (the page's thread may never
// block), so what the desktop's loops do in one call happens here a frame at a time: the free-running
// game, a script (its `wait` and `frames` spread over frames), an import's restart, the end of play.
class WebGame {
public:
    struct Options {
        std::string scriptPath;   // empty: the player plays
        float dt = 1.0f / 60.0f;  // a script's frame length
    };

    // nullptr with `error` when the game cannot start (no WebGL 2, damaged game data, an unusable save).
    static std::unique_ptr<WebGame> Start(const Options& options, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One frame; false once the game has ended (the settings' quit, a script's end).
    bool Frame();
    // The page is going away: everything is written out and handed to the browser's storage.
    void Leave();
    // The page's clipboard text (a paste or an uploaded file), for the settings' "Import save".
    void SetClipboard(std::string text) { m_clipboard = std::move(text); }
    // 0 while a script runs or the player plays; the script's status once it ended (1: a command failed).
    std::optional<int> exitStatus() const { return m_exitStatus; }

private:
    WebGame() = default;
    void NewSession();
    void EndSession();
    bool ScriptFrame();
    void StepFree();
    // Hands the save to the browser's storage when its files changed since the last time.
    void SyncSaveIfChanged();
    void Finish(int status, const std::string& message);
    // Tells the page, once, when the main screen first shows (the loading window gone): a start-up figure.
    void NoteMainScreen();

    Options m_options;
    std::unique_ptr<engine::WebPlatform> m_platform;
    std::unique_ptr<engine::SqliteKeyValueStore> m_store;
    std::string m_savePath;
    std::string m_clipboard;  // what the page's clipboard holds for the game (see the page's script)
    std::unique_ptr<SaveClipboard> m_transfer;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<engine::InputSourceChain> m_input;
    std::optional<std::vector<ScriptCommand>> m_script;
    std::unique_ptr<ScriptRunner> m_runner;
    size_t m_scriptLine = 0;
    long long m_framesLeft = 0;
    double m_lastFrameMs = 0.0;
    long long m_saveStamp = -1;
    bool m_stopAsked = false;
    bool m_mainScreenShown = false;
    std::optional<int> m_exitStatus;
};

}  // namespace app
