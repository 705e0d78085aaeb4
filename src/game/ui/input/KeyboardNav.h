#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BaseWindow;

// Play without the mouse. In the topmost window, Tab (Shift+Tab back) and, outside the main screen, the
// arrow keys move a visible focus ring over its buttons in reading order (top to bottom, then left to
// right); Enter or Space presses the focused one. On the bare main screen the main-screen keys apply
// (MainScreenKeys) and the arrows move the camera. `?` (slash) or F1 opens and closes the key help. The ring
// shows once a key moves it and hides on the next pointer press; while it shows, a window coming on top
// gets it on its first control. Escape stays with BackKeyCtrl.
class KeyboardNav : public engine::Component {
public:
    static constexpr std::string_view kRingName = "FocusRing";
    static constexpr std::string_view kHelpWindow = "KeyHelpWindow";

    void Update() override;

    // The buttons Tab visits in the window now on top, in reading order.
    static std::vector<engine::Button*> Controls();
    // The focused button, while the ring shows; nullptr otherwise.
    engine::Button* Focused() const;
    bool RingShown() const { return m_shown; }

private:
    // Shows the ring on the focused control and hides it on every other control of the open windows.
    void PlaceRing(const std::vector<engine::Button*>& controls);
    static engine::GameObject& RingOf(engine::Button& button);

    std::string m_window;  // the top window the focus belongs to
    size_t m_index = 0;
    bool m_shown = false;
};
