#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class SteppedClock;
}

namespace app {

class GameSession;

// Plays a script against a running session at a fixed frame length (the background frame length while the
// session is out of focus, as a window in the background runs). Every command that cannot be carried out ends
// the run with a message naming its line. With a clock, the game's time follows the script: each frame moves
// it on by its length and an absence by its seconds, so that what a script sees does not depend on how fast
// the machine is (the clock only waits for real time where the machine is slower than the script).
class ScriptRunner {
public:
    // `shouldStop` (optional) is asked every frame; when it says so the script ends early, as after `quit`.
    ScriptRunner(GameSession& session, float dt, std::function<bool()> shouldStop = {})
        : m_session(session), m_dt(dt), m_shouldStop(std::move(shouldStop)) {}

    // The clock the game reads (installed by the caller); without one, `away` cannot be carried out.
    void SetClock(engine::SteppedClock* clock) { m_clock = clock; }

    // Runs the commands in order from `first`; false with `error` set when one fails. `quit` ends the script
    // early.
    bool Run(const std::vector<ScriptCommand>& commands, std::string& error, size_t first = 0);
    // The command after the last one carried out: where a stopped script goes on in the next session (the
    // end after `quit`).
    size_t next() const { return m_next; }
    // After `away SECONDS cold` ended the run: the seconds the game is to stay away before it starts again
    // on the same save (the caller quits the session, moves the clock and starts a new one); else negative.
    double coldAwaySeconds() const { return m_coldAway; }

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
    // A real absence: the game leaves as on a focus loss, stops stepping while the clock moves on, and comes
    // back through the return path.
    bool Away(const ScriptCommand& command, std::string& error);
    void Frames(long long count);
    // The length of the next frame: the script's, or the background one while the session is out of focus.
    float FrameSeconds() const;
    // Frames until the queued input has been taken, and one more so its effects are seen.
    void FlushInput();
    void Step();

    GameSession& m_session;
    float m_dt;
    std::function<bool()> m_shouldStop;
    engine::SteppedClock* m_clock = nullptr;
    bool m_quit = false;
    size_t m_next = 0;
    double m_coldAway = -1.0;
};

}  // namespace app
