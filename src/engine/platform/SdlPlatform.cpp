/*
 * Opens the window first, then the GL renderer, the presenting wrapper and the sound device, and
 * tears them down so that nothing outlives what it uses. Window events come back through handlers
 * given to the input source: they set flags, refresh the sizes, or merge visibility and keyboard
 * focus into one foreground state.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/ThirdPartyAllocations.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlPlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->m_window = SdlWindow::Open(options.window, error);
    if (!platform->m_window) return nullptr;
    platform->m_design = {options.renderer.designWidth, options.renderer.designHeight};
    {
        // Shader compilers and font libraries keep caches for the process's life.
        ThirdPartyAllocations driverState;
        platform->m_gl = std::make_unique<GlRenderer>(options.renderer);
    }
    SdlWindow* window = platform->m_window.get();
    platform->m_presenting =
        std::make_unique<PresentingRenderer>(*platform->m_gl, [window] { window->Swap(); });
    platform->m_audio = std::make_unique<SdlAudioDevice>();
    // The handlers hold a raw pointer. Moving the returned unique_ptr leaves it valid, since the
    // platform itself stays at one heap address.
    SdlPlatform* self = platform.get();
    platform->m_input.SetHandlers(WindowEventHandlers{
        [self] { self->m_quitRequested = true; },
        [self](bool shown) {
            self->m_shown = shown;
            self->OnFocus();
        },
        [self] { self->UpdateSizes(); },
        [self](bool focused) {
            self->m_keyboard = focused;
            self->OnFocus();
        },
    });
    platform->UpdateSizes();
    return platform;
}

SdlPlatform::~SdlPlatform() {
    // The renderer's GL objects go while the context is still current; the window goes last.
    m_presenting.reset();
    m_gl.reset();
    m_audio.reset();
    m_window.reset();
}

void SdlPlatform::PollWindowEvents() {
    std::vector<InputEvent> dropped;
    m_input.Poll(dropped);
}

void SdlPlatform::UpdateSizes() {
    const glm::ivec2 drawable = m_window->drawableSize();
    m_gl->SetDrawableSize(drawable.x, drawable.y);
    m_input.SetMapping(PointerMapping(m_window->size(), drawable, m_design));
}

void SdlPlatform::OnFocus() {
    // Both must hold to count as foreground. Minimizing may clear m_shown and then m_keyboard; the
    // first makes this false and calls the handler, the second changes nothing and returns early.
    const bool focused = m_shown && m_keyboard;
    if (focused == m_focused) return;
    m_focused = focused;
    if (m_onFocus) m_onFocus(focused);
}

}  // namespace engine
