#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene: active flag, layer, parent, ordered children, components and a Transform.
// Objects are made by Scene::CreateObject or CreateChild and owned by their parent (roots by the scene).
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint64_t id() const { return m_id; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    Scene& scene() const { return m_scene; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    // Kept up to date by SetActive and Reparent, as it is read all the time.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }

    GameObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    GameObject& CreateChild(std::string name);
    // Moves under a new parent (nullptr: a scene root) at the end of its children; local placement is kept.
    void Reparent(GameObject* newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const GameObject& other) const;
    // The descendant at a relative path "a/b/c" (the first child of each name), or nullptr. "" is this
    // object.
    GameObject* Find(std::string_view path) const;
    // "Root/a/b": the names from the root down to this object.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // This object's or a descendant's component, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (const auto& child : m_children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for this subtree after its activeInHierarchy changed.
    void PropagateActivation(bool nowActive);
    // Recomputes activeInHierarchy here and below, after this object's flag or parent changed.
    void RefreshActiveInHierarchy();
    void Activate(Component& c);
    void Deactivate(Component& c);
    void MarkDestroyed();
    std::unique_ptr<GameObject> Detach();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    Scene& m_scene;
    std::string m_name;
    uint64_t m_id;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
};

}  // namespace engine
