/*
 * Runs the per-frame loop over a tree of game objects and removes objects and components from it.
 * A destroyed target is marked at once, while its hooks and freeing wait if a frame or a hook is
 * in progress. That delay keeps the raw pointers in the start, frame and snapshot lists valid
 * while they are walked. Changes to the tree only set m_treeChanged, and Tick collects its
 * component list again when it finds that flag.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_activeScene = nullptr;
}

Scene::Scene() {
    g_activeScene = this;
}

Scene::~Scene() {
    m_routines.StopAll();
    // The loop ends only because DestroyNow detaches the object from m_roots on each pass.
    while (!m_roots.empty()) {
        GameObject& last = *m_roots.back();
        if (!last.IsDestroyed()) last.MarkDestroyed();
        DestroyNow(last);
    }
    if (g_activeScene == this) g_activeScene = nullptr;
}

Scene* Scene::Active() {
    return g_activeScene;
}

void Scene::MakeActive() {
    g_activeScene = this;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    m_treeChanged = true;
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        ref.m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return ref;
}

// Splits off the first segment: "Root/a/b" looks for a root named Root and hands it "a/b". The
// first live root with that name decides the result, even when a later one shares it.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->IsDestroyed() || root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkDestroyed();
    if (m_inFrame || m_hookDepth > 0) {
        m_destroyObjects.push_back(&object);
    } else {
        DestroyNow(object);
    }
}

void Scene::Destroy(Component& component) {
    if (component.m_destroyed) return;
    component.m_destroyed = true;
    if (m_inFrame || m_hookDepth > 0) {
        m_destroyComponents.push_back(&component);
    } else {
        DestroyComponentNow(component);
    }
}

void Scene::RunDestroyHooks(Component& c) {
    // Both flags change before their hooks run, so a hook that leads back here does not run twice.
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.OnDisable();
    }
    if (c.m_awoken && !c.m_destroyCalled) {
        c.m_destroyCalled = true;
        c.OnDestroy();
    }
    // Comes last so that routines started from OnDisable or OnDestroy end too.
    m_routines.StopOwner(&c);
}

void Scene::DestroyComponentNow(Component& c) {
    {
        HookScope hooks(*this);
        RunDestroyHooks(c);
    }
    std::erase(m_pendingStart, &c);
    m_treeChanged = true;
    GameObject& owner = c.gameObject();
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
    // Hooks first, parents before children, while the whole subtree still exists.
    struct Walk {
        static void Hooks(Scene& scene, GameObject& o) {
            // Indexes instead of iterators, because a hook may add components or children and make
            // the vectors reallocate.
            for (size_t i = 0; i < o.m_components.size(); ++i)
                scene.RunDestroyHooks(*o.m_components[i]);
            for (size_t i = 0; i < o.m_children.size(); ++i)
                Hooks(scene, *o.m_children[i]);
        }
        static void Unlist(std::vector<Component*>& pending, GameObject& o) {
            for (auto& c : o.m_components)
                std::erase(pending, c.get());
            for (auto& child : o.m_children)
                Unlist(pending, *child);
        }
    };
    {
        HookScope hooks(*this);
        Walk::Hooks(*this, object);
    }
    // Components queued for Start or for their own destruction are freed with the object, so both
    // lists must drop them first.
    Walk::Unlist(m_pendingStart, object);
    Walk::Unlist(m_destroyComponents, object);
    m_treeChanged = true;
    std::unique_ptr<GameObject> owned = object.Detach();
    // `owned` frees the subtree here.
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more; loop until nothing is left.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        // Works on a swapped-out batch, since the hooks run here may append to the member list;
        // the next pass takes those.
        std::vector<Component*> components;
        components.swap(m_destroyComponents);
        for (Component* c : components)
            DestroyComponentNow(*c);
        // Objects follow components: freeing an object first could leave its components dangling
        // in the batch above.
        std::vector<GameObject*> objects;
        objects.swap(m_destroyObjects);
        for (GameObject* o : objects)
            DestroyNow(*o);
    }
}

// Walks a snapshot and checks again before each call, as an earlier callback may have destroyed or
// deactivated a later component. Disabled components on active objects are still called once
// awoken.
template <class F>
void Scene::ForEachActiveComponent(F&& f) {
    HookScope hooks(*this);
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list) {
        if (!c->m_destroyed && c->m_awoken && c->gameObject().activeInHierarchy()) f(*c);
    }
}

void Scene::CollectActive(std::vector<Component*>& out) const {
    struct Walk {
        static void Visit(const GameObject& o, std::vector<Component*>& out) {
            // Skipping the whole subtree here means that each object visited has only active
            // ancestors, so its own flag is enough.
            if (!o.m_activeSelf || o.m_destroyed) return;
            for (const auto& c : o.m_components) {
                if (!c->m_destroyed) out.push_back(c.get());
            }
            for (const auto& child : o.m_children)
                Visit(*child, out);
        }
    };
    out.clear();
    for (const auto& root : m_roots)
        Walk::Visit(*root, out);
}

void Scene::Tick(float deltaTime) {
    m_inFrame = true;
    Time::BeginFrame(deltaTime);

    m_startBuffer.clear();
    // Components queued by a Start call land in the emptied pending list and wait for the next
    // frame.
    m_startBuffer.swap(m_pendingStart);
    for (Component* c : m_startBuffer) {
        if (!c->m_destroyed && !c->m_started && c->isActiveAndEnabled()) {
            c->m_started = true;
            c->Start();
        }
    }

    // Changes during the frame take effect from the next one, as with a walk at the frame's start.
    auto idle = [](const Component* c) { return c->m_noUpdate && c->m_noLateUpdate; };
    // A changed tree needs a full walk. Otherwise the kept list only sheds components with both
    // flags set; one that lacks only Update must stay for LateUpdate.
    if (m_treeChanged) {
        m_treeChanged = false;
        m_learntIdle = false;
        CollectActive(m_frameBuffer);
        std::erase_if(m_frameBuffer, idle);
    } else if (m_learntIdle) {
        m_learntIdle = false;
        std::erase_if(m_frameBuffer, idle);
    }
    for (Component* c : m_frameBuffer) {
        if (c->m_started && c->isActiveAndEnabled()) {
            c->Update();
            m_learntIdle |= c->m_noUpdate;
        }
    }

    m_routines.Tick();

    for (Component* c : m_frameBuffer) {
        if (c->m_started && c->isActiveAndEnabled()) {
            c->LateUpdate();
            m_learntIdle |= c->m_noLateUpdate && c->m_noUpdate;
        }
    }

    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->Step(Time::deltaTime(), Time::unscaledDeltaTime());
    }

    // Cleared before the flush; hooks run by it still defer further destruction through
    // m_hookDepth, and its loop picks that up.
    m_inFrame = false;
    FlushDestroyed();
}

void Scene::SendApplicationPause(bool paused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

void Scene::AddSystem(FrameSystem* system, int order) {
    // Adding a system again moves it instead of listing it twice. Equal orders keep the order of
    // adding: a new 20 joins 10, 20, 30 after the existing 20.
    RemoveSystem(system);
    auto it = std::find_if(m_systems.begin(), m_systems.end(),
                           [&](const SystemEntry& e) { return e.order > order; });
    m_systems.insert(it, SystemEntry{system, order});
}

void Scene::RemoveSystem(FrameSystem* system) {
    std::erase_if(m_systems, [&](const SystemEntry& e) { return e.system == system; });
}

}  // namespace engine
