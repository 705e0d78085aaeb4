#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "game/foundation/IdleQueue.h"
#include "game/foundation/Singleton.h"

// Reuses scene objects made from templates. An object is taken from the idle list of its pool key
// (path + "/" + templateName + "(Clone)", also the name it is given) when one waits there, else made from
// the template, which is loaded once. Objects are handed back, never destroyed: lists grow to the largest
// number of objects of one kind that were out at once, and reuse is first in, first out.
//
// Re-parenting keeps the local placement, so a reused object sits under its new parent as a fresh copy of
// the template would (callers place what they take). Idle objects must not be destroyed behind the pool's
// back: it keeps plain pointers to them.
class ObjectPool : public Singleton<ObjectPool> {
public:
    using IdleLists = std::map<std::string, IdleQueue, std::less<>>;

    IdleLists poolDic;
    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> GODic;
    IdleLists allPoolDic;  // kept for its callers; nothing fills it
    engine::Transform* poolTrans = nullptr;

    engine::Transform* PoolTrans() const { return poolTrans; }
    engine::Transform* GetTrans() const { return poolTrans; }

    // Makes the root object "Pool" that idle objects wait under.
    void Init();
    // Empties allPoolDic only: idle objects stay pooled.
    void Clear();

    // The object for this template under `parentTrans` (nullptr: a root of the scene), named with its pool
    // key and active; with `isResetPos` its local position and rotation are zeroed. An empty path leaves the
    // path out of the template's load path ("Prefab/" + templateName). nullptr when the template is missing.
    engine::GameObject* GetGO(std::string_view path, std::string_view templateName,
                              engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view path, std::string_view templateName,
                            engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view path, std::string_view templateName, bool isResetPos);
    engine::GameObject* Get(std::string_view templateName, engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view templateName, bool isResetPos);

    // Files the object under its current name and deactivates it; with `isResetParent` it also moves under
    // the pool root. An object already waiting is not filed twice, so it cannot be handed out twice.
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

private:
    engine::GameObject* TakeIdle(std::string_view poolKey);
    std::string m_templateKey;
    std::string m_poolKey;
    const engine::Template* FindTemplate(std::string_view path, std::string_view templateName,
                                         const std::string& templateKey);
};
