#pragma once

#include <functional>
#include <vector>

#include <SDL_events.h>

#include "engine/input/IInputSource.h"
#include "engine/platform/PointerFolder.h"
#include "engine/platform/PointerMapping.h"

namespace engine {

// What the window itself reports, next to the player's input.
struct WindowEventHandlers {
    std::function<void()> close;  // the window's close control, or a quit request
    // The game came to the foreground (true) or went to the background (false): minimized or hidden, as a
    // phone's app goes when the player leaves it. Keyboard focus alone does not count: a desktop window
    // behind another one is still on screen and keeps playing.
    std::function<void(bool focused)> focus;
    std::function<void()> resized;  // the window's or the drawable's size changed
};

// The player's mouse, fingers and keys from SDL's event queue, which it empties on every poll (once per
// frame, by Input). Pointer positions become design pixels through the mapping; window events go to the
// handlers. Mouse events that SDL makes up from touches are skipped, as the touches arrive themselves.
class SdlInputSource : public IInputSource {
public:
    void SetHandlers(WindowEventHandlers handlers) { m_handlers = std::move(handlers); }
    void SetMapping(const PointerMapping& mapping) { m_mapping = mapping; }
    const PointerMapping& mapping() const { return m_mapping; }

    void Poll(std::vector<InputEvent>& out) override;
    // One event from the queue: input is appended to `out`, window events go to the handlers.
    void Handle(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    void HandleWindow(const SDL_WindowEvent& event);

    WindowEventHandlers m_handlers;
    PointerMapping m_mapping;
    PointerFolder m_pointer;
};

}  // namespace engine
