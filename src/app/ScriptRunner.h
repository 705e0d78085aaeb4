#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

class GameSession;

// Plays a script against a running session at a fixed frame length. Every command that cannot be carried
// out ends the run with a message naming its line.
class ScriptRunner {
public:
    // `shouldStop` (optional) is asked every frame; when it says so the script ends early, as after `quit`.
    ScriptRunner(GameSession& session, float dt, std::function<bool()> shouldStop = {})
        : m_session(session), m_dt(dt), m_shouldStop(std::move(shouldStop)) {}

    // Runs the commands in order from `first`; false with `error` set when one fails. `quit` ends the script
    // early.
    bool Run(const std::vector<ScriptCommand>& commands, std::string& error, size_t first = 0);
    // The command after the last one carried out: where a stopped script goes on in the next session (the
    // end after `quit`).
    size_t next() const { return m_next; }

    // One command, for a driver that lets the browser draw between frames: `wait` and `frames` come back
    // as the frames to run (the driver steps them one by one), anything else is carried out at once and
    // leaves 0. False with `error` (naming the line) when the command cannot be carried out.
    bool Begin(const ScriptCommand& command, long long& framesToRun, std::string& error);
    // A `quit` came, or shouldStop said so.
    bool quit() const { return m_quit; }

private:
    bool Execute(const ScriptCommand& command, std::string& error);
    bool Click(const std::string& path, std::string& error);
    void Drag(const ScriptCommand& command);
    // Opens or closes a window through the window manager, then runs a frame so its effects are seen.
    bool OpenWindow(const std::string& name, std::string& error);
    bool CloseWindow(const std::string& name, std::string& error);
    void Frames(long long count);
    // Frames until the queued input has been taken, and one more so its effects are seen.
    void FlushInput();
    void Step();

    GameSession& m_session;
    float m_dt;
    std::function<bool()> m_shouldStop;
    bool m_quit = false;
    size_t m_next = 0;
};

}  // namespace app
