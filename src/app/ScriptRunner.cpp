/*
 * Carries out parsed script commands against a live session, turning each into queued input,
 * window calls, focus changes or plain frames. Run plays a list in order, while Begin takes one
 * command and hands waiting back to its caller as a frame count; both leave the rest to Execute.
 * Every frame goes through Step, which asks whether to stop, moves the clock and then steps the
 * session. Once m_quit is set Step does nothing more, and nothing here clears it, so a later
 * session needs a new runner.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/GameDump.h"
#include "app/GameSession.h"
#include "app/ObjectPaths.h"
#include "app/WorldTap.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/ClickTarget.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowMgr.h"

namespace app {

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::string& error, size_t first) {
    // The loop has no increment of its own: m_next moves on only after a command succeeds, so
    // after a failure it still points at the failed one. After a cold absence it points past the
    // "away", which is where the next session resumes.
    for (m_next = first; m_next < commands.size();) {
        const ScriptCommand& command = commands[m_next];
        std::string why;
        if (!Execute(command, why)) {
            error = fmt::format("script line {}: {}: {}", command.line, ScriptKindName(command.kind), why);
            return false;
        }
        ++m_next;
        // Puts next() at the end, so that a caller resuming from it does not play what follows the
        // "quit".
        if (command.kind == ScriptCommand::Kind::Quit) m_next = commands.size();
        if (m_quit) break;
    }
    return true;
}

float ScriptRunner::FrameSeconds() const {
    // The larger of the two is taken, so a script whose own frames are longer than the background
    // length keeps them.
    return m_session.inFront() ? m_dt : std::max(m_dt, GameSession::kBackgroundFrameSeconds);
}

bool ScriptRunner::Begin(const ScriptCommand& command, long long& framesToRun, std::string& error) {
    framesToRun = 0;
    if (command.kind == ScriptCommand::Kind::Wait || command.kind == ScriptCommand::Kind::Frames) {
        // Rounded to the nearest frame: 1 second at 0.25 per frame is 4 frames, and a wait below
        // half a frame is none. Execute uses the same rounding, so both ways of driving a script
        // run equally long.
        framesToRun = command.kind == ScriptCommand::Kind::Wait
                          ? std::llround(command.seconds / FrameSeconds())
                          : command.frames;
        return true;
    }
    std::string why;
    if (Execute(command, why)) return true;
    error = fmt::format("script line {}: {}: {}", command.line, ScriptKindName(command.kind), why);
    return false;
}

void ScriptRunner::Step() {
    if (m_quit) return;
    if (m_shouldStop && m_shouldStop()) {
        m_quit = true;
        return;
    }
    const float seconds = FrameSeconds();
    // The clock moves before the session steps, so the frame already reads the time it stands for.
    if (m_clock) m_clock->AdvanceSeconds(seconds);
    m_session.Step(seconds);
}

bool ScriptRunner::Away(const ScriptCommand& command, std::string& error) {
    if (m_clock == nullptr) {
        error = "this run's clock cannot be moved";
        return false;
    }
    if (command.cold) {
        // The caller ends the session through its quit path, then moves the clock and starts anew.
        m_coldAway = command.seconds;
        m_quit = true;
        return true;
    }
    // A game already in the background has no focus to lose: its next frame finds the time it missed.
    const bool inFront = m_session.inFront();
    // Focus must go before the clock moves and come back after it, so that the session sees the
    // whole gap as time away. The closing Step adds one ordinary frame on top of the absence.
    if (inFront) m_session.Focus(false);
    m_clock->AdvanceSeconds(command.seconds);
    if (inFront) m_session.Focus(true);
    Step();
    return true;
}

void ScriptRunner::Frames(long long count) {
    // Testing m_quit here ends a long count at once; otherwise the loop would go on calling a Step
    // that does nothing.
    for (long long i = 0; i < count && !m_quit; ++i)
        Step();
}

void ScriptRunner::FlushInput() {
    // A press and release queued together take two frames; guard against a source that never drains.
    for (int i = 0; i < 64 && (!m_session.input().empty() || engine::Input::HasPendingEvents()); ++i) {
        Step();
    }
    Step();
}

bool ScriptRunner::Click(const std::string& path, std::string& error) {
    engine::GameObject* control = FindObjectByPath(m_session.scene(), path, error);
    if (control == nullptr) return false;
    std::string notWorld;
    if (auto world = WorldButtonScreenPoint(*control, notWorld)) {
        m_session.input().TapAt(*world);
        FlushInput();
        return true;
    } else if (notWorld != "not a world button") {
        // The exact text "not a world button" is the signal to try the control as UI instead; any
        // other reason is final. Rewording it where it is produced would make every UI click fail
        // here.
        error = fmt::format("\"{}\" cannot be clicked: {}", path, notWorld);
        return false;
    }
    engine::ClickCheck check = engine::FindClickTarget(*control);
    if (!check.reachable) {
        error = fmt::format("\"{}\" cannot be clicked: {}", path, check.reason);
        return false;
    }
    m_session.input().TapAt(check.screenPoint);
    FlushInput();
    return true;
}

void ScriptRunner::Drag(const ScriptCommand& command) {
    const glm::vec2 from{command.x1, command.y1};
    const glm::vec2 to{command.x2, command.y2};
    // At least one move, even for 0 seconds, so the pointer reaches the target before the release.
    // With 0.5 seconds at 0.125 per frame there are 4 moves, at t = 0.25, 0.5, 0.75 and 1, after a
    // frame of its own for the press.
    const long long steps = std::max<long long>(1, std::llround(command.seconds / FrameSeconds()));
    m_session.input().PressAt(from);
    Step();
    for (long long i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        m_session.input().MoveTo(from + (to - from) * t);
        Step();
    }
    m_session.input().ReleaseAt(to);
    FlushInput();
}

bool ScriptRunner::OpenWindow(const std::string& name, std::string& error) {
    if (WindowMgr::Instance().GetWindow(name) == nullptr) {
        error =
            fmt::format("no window \"{}\" (no template \"ui/Win_{}\" with its window behaviour)", name, name);
        return false;
    }
    WindowMgr::Instance().OpenWindow(name);
    Step();
    return true;
}

bool ScriptRunner::CloseWindow(const std::string& name, std::string& error) {
    BaseWindow* window = WindowMgr::Instance().GetWindow(name);
    if (window == nullptr) {
        error = fmt::format("no window \"{}\"", name);
        return false;
    }
    // Closing a window that is not open fails the script, whereas OpenWindow does not look at
    // hasOpen.
    if (!window->hasOpen) {
        error = fmt::format("window \"{}\" is not open", name);
        return false;
    }
    WindowMgr::Instance().CloseWindow(name);
    Step();
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& command, std::string& error) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            Frames(std::llround(command.seconds / FrameSeconds()));
            return true;
        case ScriptCommand::Kind::Frames:
            Frames(command.frames);
            return true;
        case ScriptCommand::Kind::Click:
            return Click(command.argument, error);
        case ScriptCommand::Kind::Drag:
            Drag(command);
            return true;
        case ScriptCommand::Kind::Wheel:
            m_session.input().WheelAt({command.x1, command.y1}, command.lines);
            FlushInput();
            return true;
        case ScriptCommand::Kind::Key:
            m_session.input().PressKey(command.argument);
            FlushInput();
            return true;
        case ScriptCommand::Kind::Focus:
            m_session.Focus(command.on);
            Step();
            return true;
        case ScriptCommand::Kind::Away:
            return Away(command, error);
        case ScriptCommand::Kind::Open:
            return OpenWindow(command.argument, error);
        case ScriptCommand::Kind::Close:
            return CloseWindow(command.argument, error);
        // Neither a screenshot nor a dump runs a frame, so both follow whatever the previous
        // command's last frame left.
        case ScriptCommand::Kind::Screenshot:
            if (m_session.renderer() == nullptr) {
                error = "a headless run draws nothing to take a picture of";
                return false;
            }
            if (!m_session.renderer()->SaveScreenshot(command.argument)) {
                error = fmt::format("cannot write \"{}\"", command.argument);
                return false;
            }
            return true;
        case ScriptCommand::Kind::Dump:
            return WriteGameDump(command.argument, error);
        case ScriptCommand::Kind::Quit:
            m_quit = true;
            return true;
    }
    return true;
}

}  // namespace app
