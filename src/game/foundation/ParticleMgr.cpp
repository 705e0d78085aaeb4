/*
 * Starts particle effects in three steps: Take fetches a pooled object, the chosen form places it,
 * and its RecycleParticle plays it and later returns it. The forms differ in parent and coordinate
 * space, and placing precedes Play so that emission starts at the right spot.
 */
#include "game/foundation/ParticleMgr.h"

#include "engine/ui/RectTransform.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/RecycleParticle.h"
#include "game/foundation/Util.h"

void ParticleMgr::Init() {
    PreLoadPrefab();
}

void ParticleMgr::PreLoadPrefab() {
    engine::GameObject* go = CreateParticle(ParticleType::smoke, glm::vec3(0.0f));
    // Recycle cancels the wait that Play has just started, so the object is idle at once.
    if (go) go->GetComponent<RecycleParticle>()->Recycle();
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, const glm::vec3& spawnPos) {
    engine::GameObject* go = Take(type, ObjectPool::Instance().PoolTrans());
    if (!go) return nullptr;
    go->transform().SetPosition(spawnPos);
    go->GetComponent<RecycleParticle>()->Play();
    return go;
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, engine::Transform* parent,
                                                const glm::vec3& spawnPos) {
    engine::GameObject* go = Take(type, parent);
    if (!go) return nullptr;
    go->transform().SetLocalPosition(spawnPos);
    go->GetComponent<RecycleParticle>()->Play();
    return go;
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, const glm::vec2& spawnPos,
                                                engine::Transform* parent) {
    engine::GameObject* go = Take(type, parent);
    if (!go) return nullptr;
    engine::RectTransform::Ensure(*go).SetAnchoredPosition(spawnPos);
    go->GetComponent<RecycleParticle>()->Play();
    return go;
}

engine::GameObject* ParticleMgr::Take(ParticleType type, engine::Transform* parent) {
    if (type == ParticleType::None) return nullptr;
    // No position reset is asked for, as each caller sets the position itself; the local rotation
    // is left as it was.
    engine::GameObject* go = ObjectPool::Instance().Get("Particle", EnumName(type), parent, false);
    // The callers use the component without a null check, so it has to be present before the
    // object leaves here.
    if (go) Util::AddMissingComponent<RecycleParticle>(*go);
    return go;
}
