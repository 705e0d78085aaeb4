/*
 * Opens an SDL window with its OpenGL context and ties the video subsystem to the window's
 * lifetime. Open works in stages, display check, video start, attributes, window, context, swap
 * interval, and each failure fills the error text and undoes what had been started. The remaining
 * methods query or present through the SDL handle that Open stored.
 */
#include "engine/platform/SdlWindow.h"

#include <cstdlib>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/ThirdPartyAllocations.h"

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL reads these when it creates the window and the context, so they must be set after video has
// started and before SDL_CreateWindow.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void QuitVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL_Quit would shut down every subsystem, so it runs only when none is left; an audio
    // subsystem still in use keeps SDL running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

bool SdlWindow::DisplayAvailable() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER");
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display to open a window on (DISPLAY is not set)";
        return nullptr;
    }
    // Lives until Open returns, so it covers the video start as well as window and context
    // creation.
    ThirdPartyAllocations driverState;
    // The game answers SIGINT and SIGTERM itself (they take its quit path); a phone has no Ctrl-C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (window->m_window == nullptr) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        // The destructor stops video only when there is a window, so this path has to do it
        // itself. The error text is taken first, while it still describes the window failure.
        QuitVideo();
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        error = fmt::format("cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    // SDL_GL_SetSwapInterval returns 0 on success, so m_vsync records what was granted, not what
    // was asked. Otherwise the interval is set to 0 explicitly, as the driver's default may
    // differ.
    window->m_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->m_vsync) SDL_GL_SetSwapInterval(0);
    // Keys arrive as key events; nothing here types text.
    SDL_StopTextInput();
    const glm::ivec2 drawable = window->drawableSize();
    Log::Info("window: {}x{} points, {}x{} pixels, vsync {}", options.width, options.height, drawable.x,
              drawable.y, window->m_vsync ? "on" : "off");
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for. A null m_context is normal here when
    // context creation failed in Open.
    if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        QuitVideo();
    }
}

glm::ivec2 SdlWindow::size() const {
    glm::ivec2 points{1, 1};
    SDL_GetWindowSize(m_window, &points.x, &points.y);
    return points;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 pixels{1, 1};
    SDL_GL_GetDrawableSize(m_window, &pixels.x, &pixels.y);
    return pixels;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unspecified, so a successful call alone is not enough.
    if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
