#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/ClickEvent.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// A control that is clicked by a press and a release over it (see UiEvents). While held down with the
// pointer over it, it dips to `pressedScale` of its size. A button that is not interactable (itself or
// through a CanvasGroup above it) still stops taps but neither dips nor clicks.
class Button final : public UiBehaviour {
public:
    ~Button() override;

    UiPart part() const override { return UiPart::Button; }

    ClickEvent onClick;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Its own flag, the groups above it, and being active and enabled.
    bool IsInteractable() const;
    float pressedScale() const { return m_pressedScale; }
    void SetPressedScale(float scale) { m_pressedScale = scale; }

    bool isPressed() const { return m_dipped; }
    // Shows or ends the pressed look. The event system calls it; a scale changed by someone else while
    // pressed is left alone on release.
    void SetPressed(bool pressed);
    // Calls the listeners when the button is interactable; what a tap does.
    void Click();

protected:
    void OnUiDisable() override;

private:
    bool m_interactable = true;
    float m_pressedScale = 0.95f;
    bool m_dipped = false;
    glm::vec3 m_restScale{1.0f};
    glm::vec3 m_dipScale{1.0f};
};

}  // namespace engine
