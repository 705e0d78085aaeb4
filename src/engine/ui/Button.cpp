/*
 * Switches a button between its resting and dipped scale and lets clicks through only while it is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvents.h"

namespace engine {

Button::~Button() {
    UiEvents::Forget(*this);
}

void Button::SetInteractable(bool value) {
    m_interactable = value;
    if (!value) SetPressed(false);
}

bool Button::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

void Button::SetPressed(bool pressed) {
    // Without this a second press would store the dipped scale as the resting one.
    if (pressed == m_dipped) return;
    Transform& t = transform();
    if (pressed) {
        m_restScale = t.localScale();
        m_dipScale = m_restScale * m_pressedScale;
        t.SetLocalScale(m_dipScale);
    } else if (t.localScale() == m_dipScale) {
        t.SetLocalScale(m_restScale);
    }
    m_dipped = pressed;
}

void Button::Click() {
    // A listener may destroy this button, so no member may be touched after Invoke.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnUiDisable() {
    SetPressed(false);
    UiEvents::Forget(*this);
}

}  // namespace engine
