#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"
#include "engine/platform/PresentingRenderer.h"
#include "engine/platform/web/WebInputSource.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

struct WebPlatformOptions {
    std::string canvas = "#canvas";  // the page's canvas, as a CSS selector
    GlRendererOptions renderer;      // its design size is also the pointer's
};

// Everything a run in a browser tab needs from the page: a WebGL 2 context on the canvas, the renderer
// drawing into it, the player's input from the page's events and the sound device. The canvas fills the
// page; the picture keeps its 9:16 shape inside it as in the desktop's window. The tab going to the
// background (hidden, or the phone locked) is focus loss. The browser shows a frame when the frame's
// callback returns, so presenting is nothing. Made and used on the page's thread.
class WebPlatform {
public:
    // nullptr with `error` when the browser gives no WebGL 2 context.
    static std::unique_ptr<WebPlatform> Open(const WebPlatformOptions& options, std::string& error);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    IRenderer& renderer() { return *m_presenting; }
    GlRenderer& glRenderer() { return *m_gl; }
    WebInputSource& input() { return m_input; }
    IAudioDevice& audio() { return *m_audio; }

    void SetFocusHandler(std::function<void(bool focused)> handler) { m_onFocus = std::move(handler); }
    bool focused() const { return m_focused; }
    // The page is going away (closed, reloaded, navigated off): the last chance to write the save.
    void SetLeaveHandler(std::function<void()> handler) { m_onLeave = std::move(handler); }
    // Follows the canvas's size on the page (a resize, a turned phone, another pixel density).
    void UpdateSizes();

    // For the page's event callbacks.
    void OnFocus(bool focused);
    void OnLeave();

private:
    WebPlatform() = default;

    std::string m_canvas;
    glm::ivec2 m_design{720, 1280};
    glm::ivec2 m_drawable{0, 0};
    int m_context = 0;
    std::unique_ptr<GlRenderer> m_gl;
    std::unique_ptr<PresentingRenderer> m_presenting;
    std::unique_ptr<IAudioDevice> m_audio;
    WebInputSource m_input;
    std::function<void(bool)> m_onFocus;
    std::function<void()> m_onLeave;
    bool m_focused = true;
};

}  // namespace engine
