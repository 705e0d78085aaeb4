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
    // The window came on screen (true) or left it (false): minimized or hidden.
    std::function<void(bool shown)> focus;
    std::function<void()> resized;  // the window's or the drawable's size changed
    // The window gained (true) or lost (false) the keyboard focus: the player turned to another window.
    std::function<void(bool focused)> keyboard;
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
