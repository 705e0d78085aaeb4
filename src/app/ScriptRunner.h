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

    // Runs the commands in order; false with `error` set when one fails. `quit` ends the script early.
    bool Run(const std::vector<ScriptCommand>& commands, std::string& error);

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
};

}  // namespace app
