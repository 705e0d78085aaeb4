#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

class GameSession;

// Plays a script against a running session at a fixed frame length. Every command that cannot be carried
// out ends the run with a message naming its line.
class ScriptRunner {
public:
    ScriptRunner(GameSession& session, float dt) : m_session(session), m_dt(dt) {}

    // Runs the commands in order; false with `error` set when one fails. `quit` ends the script early.
    bool Run(const std::vector<ScriptCommand>& commands, std::string& error);

private:
    bool Execute(const ScriptCommand& command, std::string& error);
    bool Click(const std::string& path, std::string& error);
    void Drag(const ScriptCommand& command);
    void Frames(long long count);
    // Frames until the queued input has been taken, and one more so its effects are seen.
    void FlushInput();

    GameSession& m_session;
    float m_dt;
    bool m_quit = false;
};

}  // namespace app
