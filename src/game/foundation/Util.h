#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// How views and windows reach their controls.
class Util {
public:
    // The object's component of kind T, added first when it has none.
    template <class T>
    static T& AddMissingComponent(engine::GameObject& go) {
        if (T* existing = go.GetComponent<T>()) return *existing;
        return go.AddComponent<T>();
    }
    template <class T>
    static T& AddMissingComponent(engine::Component& component) {
        return AddMissingComponent<T>(component.gameObject());
    }

    // The component T of the descendant at the relative path (names separated by "/"), or nullptr.
    template <class T>
    static T* GetChildControl(const engine::GameObject* obj, std::string_view target) {
        if (!obj) return nullptr;
        engine::GameObject* child = obj->Find(target);
        if (!child) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return child;
        } else if constexpr (std::is_same_v<T, engine::Transform>) {
            return &child->transform();
        } else {
            return child->GetComponent<T>();
        }
    }
    template <class T>
    static T* GetChildControl(const engine::Component* obj, std::string_view target) {
        return obj ? GetChildControl<T>(&obj->gameObject(), target) : nullptr;
    }
};
