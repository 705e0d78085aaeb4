#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/TextFormat.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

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

    // The text element's content: `str` with "{0}", "{1}", ... filled from `objs`. Nothing without a text.
    static void SetText(engine::Text* text, std::string_view str, std::initializer_list<FormatArg> objs = {});
    // ToolMgr::SetSprite: the sprite of the atlas by name, logged and cleared when missing.
    static void SetSprite(engine::Image* image, std::string_view spriteName,
                          std::string_view atlasName = "UI", bool setNative = false);
};
