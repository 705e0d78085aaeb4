#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class GlRenderer;
class IRenderer;
class InputSourceChain;
class SdlPlatform;
}  // namespace engine

namespace app {

class GameSession;

// The game in a window: the platform (window, renderer, input, sound) and its wiring into a session.
// Opened before the session, so the session draws through its renderer and its components find the sound
// device when they wake.
class WindowedRun {
public:
    // nullptr with `error` when no window can be opened. Frames are kept for screenshots only when the run
    // may take one (a script, a screenshot file on the command line, or `keepFrames`); otherwise they are
    // drawn straight into the window, which costs a software rasteriser less. `sceneScale` is the
    // renderer's (GlRendererOptions; below 0 its default).
    static std::unique_ptr<WindowedRun> Open(const CommandLine& cl, std::string& error,
                                             bool keepFrames = false, float sceneScale = -1.0f);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    engine::IRenderer& renderer();
    // The OpenGL renderer under it, for its counts.
    engine::GlRenderer& glRenderer();
    // Input from the script's queue and then from the player. With `followFocus` (a player's run), going to
    // the background and back reaches the session as the window's focus changes and sets the frames' pace;
    // without it (a script, which keeps its own `focus`, or a run of N frames) the run plays in front.
    void Attach(GameSession& session, bool followFocus = true);
    // The player closed the window.
    bool quitRequested() const;

    // Runs frames of real frame time until `frames` have run (frames < 0: until shouldStop says so, or the
    // window is closed). In the background the frames are few and long, and drawn only while the window
    // shows. With a screenshot file,
    // writes the last frame there; false with `error` when it cannot.
    bool Run(GameSession& session, int64_t frames, const std::string& screenshot,
             const std::function<bool()>& shouldStop, std::string& error);

private:
    WindowedRun() = default;

    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::InputSourceChain> m_input;
    bool m_followFocus = true;
};

}  // namespace app
