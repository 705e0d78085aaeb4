#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/MsgArgs.h"

namespace engine {
class ParticleSystem;
}

// Sits on every pooled particle object: plays its system once and hands the object back to the pool when
// the last particle can have died (duration + start lifetime). The wait runs on the routine runner, so an
// effect whose parent is hidden still goes home.
class RecycleParticle : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;

    // Plays the system and starts the wait; a play before the wait ended starts it again. Nothing without a
    // particle system.
    void Play();
    // Back to the pool, under its root.
    void Recycle();
    // The same, in the form of a message handler.
    void OnRecyclePaticle(const MsgArgs& objs);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine RecycleAfter(float seconds);
    void CancelRecycle();
    void StopAndClear();

    engine::RoutineHandle m_recycle;
};
