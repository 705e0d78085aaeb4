#include "game/foundation/RecycleParticle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/ObjectPool.h"

void RecycleParticle::Awake() {
    ps = gameObject().GetComponent<engine::ParticleSystem>();
}

void RecycleParticle::OnEnable() {
    StopAndClear();
}

void RecycleParticle::OnDisable() {
    StopAndClear();
}

void RecycleParticle::OnDestroy() {
    CancelRecycle();
}

void RecycleParticle::Play() {
    if (!ps) return;
    // An effect taken back early (by hand or through the pool) may still have the wait of its last play
    // running; that wait must not cut this play short.
    CancelRecycle();
    ps->Play();
    m_recycle = CoDelegator::StartRoutine(RecycleAfter(ps->duration + ps->startLifetime.constant()));
}

void RecycleParticle::Recycle() {
    CancelRecycle();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void RecycleParticle::OnRecyclePaticle(const MsgArgs& /*objs*/) {
    Recycle();
}

engine::Routine RecycleParticle::RecycleAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    m_recycle = {};
    Recycle();
}

void RecycleParticle::CancelRecycle() {
    engine::RoutineHandle pending = m_recycle;
    m_recycle = {};
    // Straight to the runner that holds it: it may belong to a scene that is being torn down.
    if (pending.IsRunning()) pending.runner()->Stop(pending);
}

void RecycleParticle::StopAndClear() {
    if (ps) ps->Stop(true, true);
}
