/*
 * Forwards to the owning object and its scene, and passes a changed enabled flag on to the object
 * or to OnDisable. Routines are started with the component as owner, which is what lets
 * StopAllRoutines name them together.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

Scene& Component::scene() const {
    return m_gameObject->scene();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // On an inactive object only the flag changes; no hook runs from here.
    if (m_destroyed || !m_gameObject || !m_gameObject->activeInHierarchy()) return;
    if (enabled) {
        m_gameObject->Activate(*this);
    } else if (m_enabledCalled) {
        Scene::HookScope hooks(scene());
        // Cleared before the hook, so code called from OnDisable already finds it false.
        m_enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine&& routine, std::string_view name) {
    return scene().routines().Start(std::move(routine), name, this);
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    scene().routines().Stop(name);
}

void Component::StopAllRoutines() {
    scene().routines().StopOwner(this);
}

}  // namespace engine
