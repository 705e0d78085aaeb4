#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct SdlWindowOptions {
    std::string title = "Stackworks";
    int width = 450;  // in points; portrait, the design's 9:16
    int height = 800;
    bool resizable = true;
    bool highDpi = true;  // a drawable of the display's real pixels on HiDPI screens
    bool vsync = true;    // asked for; falls back to none where the driver refuses
};

// A window with an OpenGL 3.3 core context, current on the thread that opened it for the window's life.
// SDL's video part is started with the first window and stopped with it.
class SdlWindow {
public:
    // nullptr with `error` saying why: no display, no window, no GL 3.3 core context.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
    // Whether a window can be shown: a display is named (DISPLAY, WAYLAND_DISPLAY), or SDL_VIDEODRIVER
    // chooses a driver. Without either SDL would quietly draw into an invisible off-screen surface.
    static bool DisplayAvailable();

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 size() const;          // in points
    glm::ivec2 drawableSize() const;  // in pixels
    bool vsync() const { return m_vsync; }
    // The display's refresh rate in Hz; 60 when the display does not say.
    int refreshRate() const;
    SDL_Window* handle() const { return m_window; }

    // Shows the frame drawn since the last swap.
    void Swap();

private:
    SdlWindow() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_vsync = false;
};

}  // namespace engine
