/*
 * Turns template nodes into live scene objects. Builder creates the tree depth first under an
 * inactive root, records where each object came from and collects reference lookups to run once
 * the tree is complete. The Instantiate overloads then place the copy and activate it last.
 * LoadSceneTemplate uses the built root as a temporary holder, moves its children to the top level
 * and wakes them together.
 */
#include "engine/data/TemplateInstantiate.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateOrigins.h"

namespace engine {
namespace {

// Builds the objects of one template node tree under an inactive root.
class Builder {
public:
    // baseDepth is how far the node to be built lies below the root of source: 0 for a whole
    // template, more when a part of an instance is copied.
    Builder(std::shared_ptr<const Template> source, const ComponentRegistry& registry, int baseDepth)
        : m_source(std::move(source)), m_registry(registry), m_baseDepth(baseDepth) {}

    // Makes the root at the scene's top level, inactive, with the whole tree under it; references are
    // resolved before it returns. The caller places and activates it.
    GameObject& BuildInactive(Scene& scene, const TemplateNode& node) {
        GameObject& root = scene.CreateObject(node.name);
        root.SetActive(false);
        m_ancestors.reserve(16);
        // One reference per object is plenty; a single allocation instead of regrowing.
        m_deferred.reserve(std::min<size_t>(m_source->nodeCount(), 256));
        Fill(root, node, m_baseDepth);
        // Run after the whole tree exists, so a component can refer to an object that is created
        // later than itself.
        for (auto& resolve : m_deferred)
            resolve();
        return root;
    }

private:
    // While an object is being filled, m_ancestors holds the chain from the built root down to it,
    // so the entry at index i lies at template depth m_baseDepth + i.
    void Fill(GameObject& object, const TemplateNode& node, int depth) {
        m_ancestors.push_back(&object);
        object.SetLayer(node.layer);
        Transform& transform = object.transform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        // The table keeps the address of node, which must therefore belong to the tree of
        // m_source.
        TemplateOrigins::Global().Record(object, m_source, node, depth);
        for (const TemplateComponent& component : node.components)
            AddComponent(object, component, depth);
        for (const TemplateNode& childNode : node.children) {
            GameObject& child = object.CreateChild(childNode.name);
            // An active flag set here wakes nothing yet, because the root above is inactive.
            child.SetActive(childNode.active);
            Fill(child, childNode, depth + 1);
        }
        m_ancestors.pop_back();
    }

    void AddComponent(GameObject& object, const TemplateComponent& component, int depth) {
        // References start at the root of the file that wrote the component, or at our root if that lies
        // above the part being copied.
        const int rootIndex = std::max(0, depth - component.rootUp - m_baseDepth);
        GameObject* referenceRoot = m_ancestors[static_cast<size_t>(rootIndex)];
        FieldReader fields(component.fields, component.where, referenceRoot, &m_deferred);
        Component* added = m_registry.Add(component.type, object, fields);
        if (added == nullptr) {
            if (!component.reported) {
                component.reported = true;
                Log::Error("{}: unknown component type; the object is made without it", component.where);
            }
            return;
        }
        if (!component.enabled) added->SetEnabled(false);
    }

    std::shared_ptr<const Template> m_source;
    const ComponentRegistry& m_registry;
    int m_baseDepth;
    std::vector<GameObject*> m_ancestors;
    std::vector<std::function<void()>> m_deferred;
};

// A parent's scene takes precedence over the active one. The missing scene is logged here, so
// callers just return.
Scene* SceneFor(GameObject* parent) {
    Scene* scene = parent != nullptr ? &parent->scene() : Scene::Active();
    if (scene == nullptr) Log::Error("Instantiate: there is no scene to make objects in");
    return scene;
}

}  // namespace

GameObject* Instantiate(const Template& source, GameObject* parent, bool worldPositionStays) {
    return Instantiate(source, ComponentRegistry::Global(), parent, worldPositionStays);
}

GameObject* Instantiate(const Template& source, const ComponentRegistry& registry, GameObject* parent,
                        bool worldPositionStays) {
    Scene* scene = SceneFor(parent);
    if (scene == nullptr) return nullptr;
    // shared_from_this needs a source owned by a shared_ptr, as the results of Parse and FromJson
    // are; otherwise it throws.
    Builder builder(source.shared_from_this(), registry, 0);
    GameObject& root = builder.BuildInactive(*scene, source.root());
    if (parent != nullptr) root.transform().SetParent(&parent->transform(), worldPositionStays);
    root.SetActive(source.root().active);
    return &root;
}

GameObject* Instantiate(GameObject& original, GameObject* parent) {
    const TemplateOrigins::Origin* origin = TemplateOrigins::Global().Find(original);
    if (origin == nullptr) {
        Log::Error("Instantiate: \"{}\" was not made from a template; there is nothing to copy it from",
                   original.Path());
        return nullptr;
    }
    Scene* scene = SceneFor(parent);
    if (scene == nullptr) return nullptr;
    // Copy what we need: building may sweep the origin table.
    const std::shared_ptr<const Template> source = origin->source;
    // The node lives inside the template's tree, so the shared_ptr above also keeps this reference
    // valid.
    const TemplateNode& node = *origin->node;
    Builder builder(source, ComponentRegistry::Global(), origin->depth);
    GameObject& copy = builder.BuildInactive(*scene, node);
    // From here the original's present values replace those the template gave the copy's root,
    // while it is still inactive.
    copy.SetName(original.name());
    copy.SetLayer(original.layer());
    const Transform& from = original.transform();
    copy.transform().SetLocalPosition(from.localPosition());
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());
    if (parent != nullptr) copy.Reparent(parent);
    copy.SetActive(original.activeSelf());
    return &copy;
}

bool LoadSceneTemplate(std::string_view path) {
    std::shared_ptr<const Template> source = Resources::LoadTemplate(path);
    if (!source) {
        Log::Error("LoadSceneTemplate: no scene template \"{}\"", path);
        return false;
    }
    Scene* scene = SceneFor(nullptr);
    if (scene == nullptr) return false;
    if (!source->root().components.empty()) {
        Log::Warning("{}: the components of a scene template's root are not used", source->fileName());
    }
    Builder builder(source, ComponentRegistry::Global(), 0);
    GameObject& holder = builder.BuildInactive(*scene, source->root());
    // Every object reaches the top level, still asleep, before the first of them wakes.
    std::vector<std::pair<GameObject*, bool>> roots;
    // Index 0 is right each time, because reparenting takes the child out of the holder; that is
    // also what ends the loop.
    while (holder.childCount() > 0) {
        GameObject* child = holder.GetChild(0);
        roots.emplace_back(child, child->activeSelf());
        // The flag is saved first, then cleared: a child still marked active would wake on leaving
        // the inactive holder, before its siblings are out.
        child->SetActive(false);
        child->Reparent(nullptr);
    }
    scene->Destroy(holder);
    for (auto& [object, active] : roots)
        object->SetActive(active);
    return true;
}

}  // namespace engine
