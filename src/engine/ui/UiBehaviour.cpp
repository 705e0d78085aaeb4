/*
 * Registers a waking component with its object's RectTransform before OnAwake runs, detaches it on
 * destruction, and bumps UiVersion ahead of every subclass hook.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiVersion.h"

namespace engine {

UiBehaviour::~UiBehaviour() {
    if (m_rect) m_rect->Detach(*this);
    UiVersion::Bump();
}

void UiBehaviour::Awake() {
    RectTransform::Ensure(gameObject()).Attach(*this);
    UiVersion::Bump();
    OnAwake();
}

void UiBehaviour::OnEnable() {
    UiVersion::Bump();
    OnUiEnable();
}

void UiBehaviour::OnDisable() {
    UiVersion::Bump();
    OnUiDisable();
}

}  // namespace engine
