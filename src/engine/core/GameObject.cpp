/*
 * Keeps the scene tree in order and runs component hooks when a change alters what is active.
 * SetActive and Reparent share one sequence: note the old active state, change the flag or the
 * parent, recompute the cached state for the subtree, then run hooks only if it differs. Hooks
 * thus see flags that are already up to date. They may also destroy or switch objects, so state is
 * read again after they return. Nodes are owned by their parent's list or the scene's root list,
 * which is why moving one means taking it out and putting it back.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all scenes, so ids do not repeat between them; the first object gets 1.
std::atomic<uint64_t> g_nextObjectId{1};
}

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_id(g_nextObjectId++), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached value, so a parent has to be refreshed before its children, as the
    // recursion below does.
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;  // then nothing below changes either
    m_activeInHierarchy = now;
    for (const auto& child : m_children)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    m_scene.TreeChanged();
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false: only activeSelf changes and no hook runs.
    if (was != now && !m_destroyed) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: Awake or OnEnable may add components or children.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (nowActive) {
            Activate(c);
        } else {
            Deactivate(c);
        }
        if (nowActive != activeInHierarchy()) return;  // a hook flipped the state again; it propagated itself
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        GameObject& child = *m_children[i];
        // A child whose own flag is off was inactive before and still is, so its whole branch is
        // skipped.
        if (child.m_activeSelf && !child.m_destroyed) child.PropagateActivation(nowActive);
    }
}

void GameObject::Activate(Component& c) {
    if (c.m_destroyed) return;
    Scene::HookScope hooks(m_scene);
    if (!c.m_awoken) {
        // Set before the call, so that an activation from inside Awake cannot run it twice.
        c.m_awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off; OnEnable must not
        // follow then.
        if (c.m_destroyed || !activeInHierarchy()) return;
    }
    if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.OnEnable();
        if (!c.m_started && !c.m_destroyed) m_scene.QueueStart(c);
    }
}

void GameObject::Deactivate(Component& c) {
    Scene::HookScope hooks(m_scene);
    // Pairs OnDisable with an earlier OnEnable; a component that was disabled gets no hook, but
    // its routines are stopped all the same.
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.OnDisable();
    }
    // A deactivated object's routines end, as its behaviours no longer run.
    m_scene.routines().StopOwner(&c);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must come before Activate, as gameObject() dereferences this pointer and Awake may use it.
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_scene.TreeChanged();
    if (!m_destroyed && activeInHierarchy()) Activate(c);
}

// Sets flags only, over the whole subtree: nothing is freed and no hook runs here, but lookups
// skip the marked components from now on.
void GameObject::MarkDestroyed() {
    m_destroyed = true;
    m_scene.TreeChanged();
    for (auto& c : m_components)
        c->m_destroyed = true;
    for (auto& child : m_children)
        child->MarkDestroyed();
}

GameObject& GameObject::CreateChild(std::string name) {
    return m_scene.CreateObject(std::move(name), this);
}

// The answer follows m_parent, so Reparent has to detach before it changes the parent and insert
// after.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return m_parent ? m_parent->m_children : m_scene.m_roots;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    m_scene.TreeChanged();
    return self;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent) {
        if (o == &other) return true;
    }
    return false;
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == m_parent) return;
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("cannot move \"{}\" under its own descendant \"{}\"", m_name, newParent->name());
        return;
    }
    if (newParent && &newParent->m_scene != &m_scene) {
        Log::Error("cannot move \"{}\" into another scene", m_name);
        return;
    }
    const bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    m_parent = newParent;
    SiblingList().push_back(std::move(self));
    m_transform.Changed();
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (was != now && !m_destroyed) PropagateActivation(now);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene.m_roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // Any index is accepted: SetAsLastSibling passes 1 << 30 and lands on the last place.
    const int to = std::clamp(index, 0, last);
    if (to == from) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    list.insert(list.begin() + to, std::move(self));
    m_scene.TreeChanged();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    size_t pos = 0;
    while (pos <= path.size() && current) {
        size_t slash = path.find('/', pos);
        std::string_view part =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // Empty parts are skipped, so "a//b" and "a/b/" both mean "a/b".
        if (!part.empty()) {
            const GameObject* next = nullptr;
            for (const auto& child : current->m_children) {
                // The first match is final: if it lacks the next name, a later sibling of the same
                // name is not tried.
                if (!child->m_destroyed && child->m_name == part) {
                    next = child.get();
                    break;
                }
            }
            current = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = m_name;
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        path = o->m_name + "/" + path;
    return path;
}

}  // namespace engine
