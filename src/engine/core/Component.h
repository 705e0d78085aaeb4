#pragma once

#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a GameObject. Lifecycle, in order:
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//              (at AddComponent, or later when its object becomes active);
//   OnEnable   after Awake and each time it becomes enabled and active;
//   Start      once, at the start of the first frame in which it is enabled and active;
//   Update / LateUpdate   every frame while enabled and active (Update before routines, LateUpdate after);
//   OnDisable  each time it stops being enabled and active (also before destruction);
//   OnDestroy  once, when destroyed (only if Awake ran).
// Application pause, focus and quit reach every component of an active object.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyed; }
    bool HasStarted() const { return m_started; }

    // Routines owned by this component: stopped when it is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine&& routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and say so: the scene then leaves a component that has neither out of
    // its frame list.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool m_destroyed = false;
    bool m_destroyCalled = false;
    bool m_noUpdate = false;  // its Update is the base one (learnt when it first runs)
    bool m_noLateUpdate = false;
};

}  // namespace engine
