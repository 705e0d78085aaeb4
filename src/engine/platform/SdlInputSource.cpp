/*
 * Drains SDL's event queue and routes each event: pointer input passes through the mapping and
 * then the folder, wheel and key input is appended to the output directly, and window events call
 * whichever handlers are set. Handlers run in the middle of the poll, in queue order with the
 * input. A mapping set by the resized handler therefore already applies to the pointer events
 * behind it in the same poll.
 */
#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "engine/platform/SdlKeyNames.h"

namespace engine {
namespace {

// Touchpads report fingers on the pad, not on the window; their pointer arrives as mouse events. SDL knows
// its devices only while video runs (events made by hand, in tests, come from a screen).
bool OnTheScreen(SDL_TouchID device) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    // Only the two indirect kinds are refused, so a device whose type SDL cannot tell counts as a
    // screen.
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event, out);
}

void SdlInputSource::Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            // SDL normally follows the closing of the last window with a quit event, so one click
            // on the close control can run this handler twice.
            if (m_handlers.close) m_handlers.close();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // Without the touch check a single tap would reach the folder twice, once as a finger
            // and once as a mouse.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 at =
                m_mapping.FromWindowPoint({static_cast<float>(b.x), static_cast<float>(b.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                m_pointer.MouseDown(at, out);
            } else {
                m_pointer.MouseUp(at, out);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) break;
            m_pointer.MouseMove(m_mapping.FromWindowPoint({static_cast<float>(m.x), static_cast<float>(m.y)}),
                                out);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) break;
#if SDL_VERSION_ATLEAST(2, 0, 18)
            float lines = w.preciseY;  // trackpads turn by fractions
#else
            float lines = static_cast<float>(w.y);
#endif
            // With natural scrolling SDL marks the values as flipped; negating them gives one
            // wheel turn the same sign under either setting, so -1.5 becomes 1.5.
            if (w.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            // A purely sideways scroll has no vertical part and adds no event.
            if (lines != 0.0f) out.push_back(InputEvent::Wheel(lines));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (!OnTheScreen(f.touchId)) break;
            // SDL gives finger positions as fractions of the window, unlike the mouse's points,
            // hence the other conversion.
            const glm::vec2 at = m_mapping.FromWindowFraction({f.x, f.y});
            if (event.type == SDL_FINGERDOWN) {
                m_pointer.FingerDown(f.fingerId, at, out);
            } else if (event.type == SDL_FINGERMOTION) {
                m_pointer.FingerMove(f.fingerId, at, out);
            } else {
                m_pointer.FingerUp(f.fingerId, at, out);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat; Input already knows the key is down.
            if (event.key.repeat != 0) break;
            // The name comes from the key code, which follows the keyboard layout, not from the
            // physical position; keys without a name are dropped on press and release alike.
            const std::string_view name = KeyName(event.key.keysym.sym);
            if (name.empty()) break;
            out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(std::string(name))
                                                    : InputEvent::KeyUp(std::string(name)));
            break;
        }
        default:
            break;
    }
}

void SdlInputSource::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (m_handlers.close) m_handlers.close();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (m_handlers.focus) m_handlers.focus(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // Maximizing a window that is already visible also lands here, so the handler can be told
        // true several times in a row.
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_handlers.focus) m_handlers.focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (m_handlers.keyboard) m_handlers.keyboard(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // onto a screen of another pixel density
            // No size is passed along; the handler has to ask the window for its current one.
            if (m_handlers.resized) m_handlers.resized();
            break;
        default:
            break;
    }
}

}  // namespace engine
