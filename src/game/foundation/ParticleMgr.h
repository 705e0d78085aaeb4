#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/ParticleType.h"
#include "game/foundation/Singleton.h"

// Plays one-shot particle effects taken from the pool (path "Particle", the type's name as template); each
// goes back by itself when it has finished (RecycleParticle). Every form returns the playing object, or
// nullptr for ParticleType::None (and touches nothing then) or a missing template.
class ParticleMgr : public Singleton<ParticleMgr> {
public:
    void Init();
    // Makes one smoke and hands it back at once, so its template is loaded and an instance waits.
    void PreLoadPrefab();

    // Under the pool root, at the world position `spawnPos`.
    engine::GameObject* CreateParticle(ParticleType type, const glm::vec3& spawnPos);
    // Under `parent`, at the local position `spawnPos`.
    engine::GameObject* CreateParticle(ParticleType type, engine::Transform* parent,
                                       const glm::vec3& spawnPos);
    // Under an interface parent, at the anchored position `spawnPos` (the effect gets a RectTransform).
    engine::GameObject* CreateParticle(ParticleType type, const glm::vec2& spawnPos,
                                       engine::Transform* parent);

private:
    engine::GameObject* Take(ParticleType type, engine::Transform* parent);
};
