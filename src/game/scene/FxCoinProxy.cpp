/*
 * Flies one icon in two legs and then gives it back to the pool. Init has to come before Spawn,
 * since it chooses the sprite and clears flags left by an earlier use. From there the tweens drive
 * the sequence: the end of the burst calls Collect, and the end of the second leg calls Clear.
 */
#include "game/scene/FxCoinProxy.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ToolMgr.h"
#include "game/foundation/Util.h"

void FxCoinProxy::Init(std::string_view _iconStr) {
    imgCoin = Util::GetChildControl<engine::Image>(this, "imgIcon");
    if (imgCoin) imgCoin->SetSprite("Atlas/UI/" + std::string(_iconStr));
    isSpawn = false;
    canCollect = false;
    gameObject().SetActive(true);
}

void FxCoinProxy::Spawn(double _gain, const glm::vec3& _spawnPos, const glm::vec3& _targetPos, float _radius,
                        float _spawnTime, float _totalTime, float size) {
    gain = _gain;
    transform().SetPosition(_spawnPos);
    spawnPos = _spawnPos;
    targetPos = _targetPos;
    spawnTime = _spawnTime;
    totalTime = _totalTime;
    transform().SetLocalScale(glm::vec3(size));
    const float angle = static_cast<float>(engine::Random::Cosmetic().RangeInclusive(0, 360));
    // Takes the point straight above the start at the given radius and turns it about the start by
    // the random angle.
    flyPos =
        ToolMgr::Instance().GetRotPos(_spawnPos + glm::vec3(0.0f, _radius, 0.0f), _spawnPos, angle, false);
    canCollect = false;
    isSpawn = true;
    // Dividing by unit keeps the timing independent of the canvas scale: a burst radius of 0.75
    // units takes 0.375 seconds.
    tweener = engine::Tweens::Move(transform(), flyPos, glm::distance(spawnPos, flyPos) / unit * 0.5f)
                  .OnComplete([this] {
                      canCollect = true;
                      Collect();
                  });
}

void FxCoinProxy::Collect() {
    if (!canCollect) return;
    // Cleared at once so that a second call during the flight cannot restart it.
    canCollect = false;
    engine::Tweens::Kill(tweener);
    // At speed 5, a target 10 units away is reached in 2 seconds.
    const float duration = glm::distance(transform().position(), targetPos) / (speed * unit);
    tweener = engine::Tweens::Move(transform(), targetPos, duration).OnComplete([this] { Clear(); });
}

void FxCoinProxy::Clear() {
    engine::Tweens::Kill(tweener);
    isSpawn = false;
    ObjectPool::Instance().Recycle(&gameObject(), false);
}
