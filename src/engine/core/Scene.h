#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// A per-frame step of an engine service (tweens, physics, ...), run after LateUpdate in ascending order.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(float deltaTime, float unscaledDeltaTime) = 0;
};

// Owns the object tree and runs the frame. Tick(dt) runs, in this order:
//   1. Time::BeginFrame(dt)          frame time, game time and frame count advance
//   2. Start                          for components enabled since the last frame, in the order they were
//   enabled
//   3. Update                         every active, enabled, started component, depth first in tree order,
//                                     components in the order they were added
//   4. routines                       RoutineRunner::Tick
//   5. LateUpdate                     same order as Update
//   6. frame systems                  tweens, physics, ... by ascending order value
//   7. destruction                    objects and components destroyed during the frame are removed
// Objects created during a frame are updated from the next frame on.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The loaded scene that scene singletons search; the most recently made scene unless another was chosen.
    static Scene* Active();
    void MakeActive();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    size_t rootCount() const { return m_roots.size(); }
    GameObject* GetRoot(size_t index) const {
        return index < m_roots.size() ? m_roots[index].get() : nullptr;
    }
    // "Root/child/grandchild" from the scene's roots, or nullptr.
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : m_roots) {
            if (root->IsDestroyed()) continue;
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : m_roots) {
            if (!root->IsDestroyed()) root->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    // The object and its children stop updating at once and count as gone for searches; OnDisable, OnDestroy
    // and freeing follow at the end of the frame. Called outside a frame and outside any lifecycle hook,
    // all of that happens at once; from a hook outside a frame (say, an Awake during AddComponent) it waits
    // for the end of the next frame or FlushDestroyed(), so references the caller holds stay valid.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();

    void Tick(float deltaTime);
    bool InFrame() const { return m_inFrame; }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    RoutineRunner& routines() { return m_routines; }

    void AddSystem(FrameSystem* system, int order);
    void RemoveSystem(FrameSystem* system);

private:
    friend class GameObject;
    friend class Component;

    void QueueStart(Component& c) { m_pendingStart.push_back(&c); }
    // The tree's shape, an object's own active flag or a list of components changed: the frame list is
    // collected again before the next frame.
    void TreeChanged() { m_treeChanged = true; }
    // Marks a lifecycle hook in progress: destruction requested meanwhile is deferred.
    struct HookScope {
        Scene& scene;
        explicit HookScope(Scene& s) : scene(s) { ++scene.m_hookDepth; }
        ~HookScope() { --scene.m_hookDepth; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
    };
    void CollectActive(std::vector<Component*>& out) const;
    template <class F>
    void ForEachActiveComponent(F&& f);
    void DestroyNow(GameObject& object);
    // OnDisable (if enabled), OnDestroy (if awoken) and the end of the component's routines.
    void RunDestroyHooks(Component& c);
    void DestroyComponentNow(Component& component);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startBuffer;
    // The components of active objects in tree order, as a walk of the tree finds them, kept between
    // frames until the tree changes; those learnt to do nothing in Update and LateUpdate are dropped.
    std::vector<Component*> m_frameBuffer;
    bool m_treeChanged = true;
    bool m_learntIdle = false;  // a component in the list was found to have neither
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    struct SystemEntry {
        FrameSystem* system;
        int order;
    };
    std::vector<SystemEntry> m_systems;
    RoutineRunner m_routines;
    bool m_inFrame = false;
    int m_hookDepth = 0;
};

}  // namespace engine
