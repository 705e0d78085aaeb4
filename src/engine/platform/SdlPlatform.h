#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PresentingRenderer.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

struct SdlPlatformOptions {
    SdlWindowOptions window;
    GlRendererOptions renderer;  // its design size is also the pointer's
};

// Everything a windowed run needs from the machine: the window and its GL context, the renderer drawing
// into it (presenting each frame it ends), the player's input and the sound device. The window's own
// events (resizes, focus, the close control) are handled while input is polled; a resize reaches the
// renderer and the pointer mapping at once. Made and used on one thread.
class SdlPlatform {
public:
    // nullptr with `error` when no window can be opened. A missing sound device is not an error.
    static std::unique_ptr<SdlPlatform> Open(const SdlPlatformOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Draws and presents; pass it to the frame loop.
    IRenderer& renderer() { return *m_presenting; }
    GlRenderer& glRenderer() { return *m_gl; }
    SdlInputSource& input() { return m_input; }
    SdlAudioDevice& audio() { return *m_audio; }
    SdlWindow& window() { return *m_window; }

    // Called when the game goes to the background (the window is minimized or hidden, or the player turned
    // to another window) or comes back; only on a change, and the window starts in the foreground.
    void SetFocusHandler(std::function<void(bool focused)> handler) { m_onFocus = std::move(handler); }
    bool focused() const { return m_focused; }
    // The window is on screen (not minimized or hidden), focused or not: its frames are worth drawing.
    bool visible() const { return m_shown; }
    // Empties the event queue without running a frame: window events reach their handlers, input is
    // dropped. For the loop while the game is in the background.
    void PollWindowEvents();
    // The player closed the window (or the system asked the game to quit).
    bool quitRequested() const { return m_quitRequested; }

private:
    SdlPlatform() = default;
    void UpdateSizes();
    void OnFocus();

    glm::ivec2 m_design{720, 1280};
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<GlRenderer> m_gl;
    std::unique_ptr<PresentingRenderer> m_presenting;
    std::unique_ptr<SdlAudioDevice> m_audio;
    SdlInputSource m_input;
    std::function<void(bool)> m_onFocus;
    bool m_focused = true;
    bool m_shown = true;
    bool m_keyboard = true;
    bool m_quitRequested = false;
};

}  // namespace engine
