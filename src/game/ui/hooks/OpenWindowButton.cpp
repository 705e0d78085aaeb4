/*
 * Turns a tap on the engine button beside it into opening the window named in the template.
 */
#include "game/ui/hooks/OpenWindowButton.h"
#include "game/foundation/SoundMgr.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/ui/core/WindowMgr.h"

void OpenWindowButton::Awake() {
    m_button = gameObject().GetComponent<engine::Button>();
    if (m_button != nullptr) m_button->onClick.Add(this, [this] { OnClick(); });
}

void OpenWindowButton::OnDestroy() {
    // The handler captures this component, so it must be taken off before the component is gone.
    if (m_button != nullptr) m_button->onClick.RemoveOwner(this);
    m_button = nullptr;
}

void OpenWindowButton::OnClick() {
    // Without a name there is no click sound either.
    if (window.empty()) return;
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow(window);
}

void OpenWindowButton::Load(OpenWindowButton& button, const engine::FieldReader& fields) {
    fields.Get("window", button.window);
}
