/*
 * Hands out scene objects by template and takes them back through one queue per object name. The
 * Get forms fill in a default parent or an empty path and end in GetGO, which tries TakeIdle first
 * and turns to FindTemplate and a new instance only when nothing waits. The name set in GetGO is
 * what Recycle later files under, so it ties both halves together. Init comes before the forms
 * without a parent, since they pass poolTrans on as it stands.
 */
#include "game/foundation/ObjectPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/data/TemplateInstantiate.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/foundation/SceneSingleton.h"

void ObjectPool::Init() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) scene = &scene_singleton_detail::FallbackScene();
    poolTrans = &scene->CreateObject("Pool").transform();
}

void ObjectPool::Clear() {
    allPoolDic.clear();
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view templateName,
                                      engine::Transform* parentTrans, bool isResetPos) {
    // The keys are built in buffers kept between calls, so taking a pooled object allocates nothing.
    std::string& templateKey = m_templateKey;
    templateKey.assign(path).append("/").append(templateName);
    // Path "Particle" with template "smoke" gives the template key "Particle/smoke" and the pool
    // key "Particle/smoke(Clone)"; an empty path keeps the slash, as in "/smoke(Clone)".
    std::string& poolKey = m_poolKey;
    poolKey.assign(templateKey).append("(Clone)");

    engine::GameObject* go = TakeIdle(poolKey);
    if (go) {
        go->transform().SetParent(parentTrans, false);
    } else {
        const engine::Template* source = FindTemplate(path, templateName, templateKey);
        if (!source) return nullptr;
        go = engine::Instantiate(*source, parentTrans ? &parentTrans->gameObject() : nullptr, false);
        if (!go) return nullptr;
        // Waking the new object may have taken other objects from the pool, reusing the buffers.
        poolKey.assign(path).append("/").append(templateName).append("(Clone)");
    }
    // Recycle picks the queue by this name, so an object renamed while out is filed elsewhere and
    // not found under its old key.
    if (go->name() != poolKey) go->SetName(poolKey);
    if (isResetPos) {
        go->transform().SetLocalPosition(glm::vec3(0.0f));
        go->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    go->SetActive(true);
    return go;
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName,
                                    engine::Transform* parentTrans, bool isResetPos) {
    return GetGO(path, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName, bool isResetPos) {
    return GetGO(path, templateName, poolTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, engine::Transform* parentTrans,
                                    bool isResetPos) {
    return GetGO({}, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, bool isResetPos) {
    return GetGO({}, templateName, poolTrans, isResetPos);
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    if (!o) return nullptr;
    IdleQueue& idle = poolDic[o->name()];
    if (std::find(idle.begin(), idle.end(), o) == idle.end()) idle.push_back(o);
    // Off first, so moving out from under a hidden parent does not wake it on the way.
    o->SetActive(false);
    if (isResetParent) o->transform().SetParent(poolTrans, false);
    return o;
}

engine::GameObject* ObjectPool::TakeIdle(std::string_view poolKey) {
    auto found = poolDic.find(poolKey);
    // A queue drained by earlier takes stays in the map, so an empty one counts the same as a
    // missing key.
    if (found == poolDic.end() || found->second.empty()) return nullptr;
    engine::GameObject* go = found->second.front();
    found->second.pop_front();
    return go;
}

const engine::Template* ObjectPool::FindTemplate(std::string_view path, std::string_view templateName,
                                                 const std::string& templateKey) {
    auto cached = GODic.find(templateKey);
    if (cached != GODic.end()) return cached->second.get();
    // With an empty path the bare template name is loaded, while the cache entry still sits under
    // "/" + templateName.
    std::shared_ptr<const engine::Template> loaded =
        LocalAssetMgr::Instance().Load_Prefab(path.empty() ? std::string(templateName) : templateKey);
    // A miss is not cached: the load logs it each time, as each caller expected the template.
    if (!loaded) return nullptr;
    // The map entry shares ownership, so the plain pointer returned here stays valid as long as
    // that entry does.
    return GODic.emplace(templateKey, std::move(loaded)).first->second.get();
}
