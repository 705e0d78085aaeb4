#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace scene_singleton_detail {
// The scene used when no scene is loaded (tools, early start-up); made on demand, lives for the process.
engine::Scene& FallbackScene();
}  // namespace scene_singleton_detail

// A component that lives in the scene once: found there or created on a new object named after the type.
// A second instance destroys itself (and its object) in its creation step. A class that overrides Awake
// takes over that step and skips the check.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T& Instance() {
        if (s_instance && !s_instance->IsDestroyed()) return *s_instance;
        s_instance = nullptr;
        s_self = nullptr;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) scene = &scene_singleton_detail::FallbackScene();
        if (T* found = scene->FindObjectOfType<T>()) {
            Store(found);
            return *found;
        }
        engine::GameObject& object = scene->CreateObject(engine::PlainTypeName<T>());
        T& made = object.AddComponent<T>();
        Store(&made);
        return made;
    }
    static bool HasInstance() { return s_instance && !s_instance->IsDestroyed(); }

    void Awake() override { CheckInstance(); }

    ~SceneSingleton() override {
        if (s_self == this) {
            s_instance = nullptr;
            s_self = nullptr;
        }
    }

protected:
    // The duplicate check of the creation step.
    void CheckInstance() {
        if (&Instance() != static_cast<T*>(this)) {
            engine::Log::Warning("has instance destory " + engine::PlainTypeName<T>());
            scene().Destroy(gameObject());
        }
    }

private:
    static void Store(T* instance) {
        s_instance = instance;
        s_self = static_cast<SceneSingleton*>(instance);
    }
    static inline T* s_instance = nullptr;
    static inline const SceneSingleton* s_self = nullptr;
};
