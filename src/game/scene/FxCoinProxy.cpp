/*
 * Flies a pooled icon in two legs, a burst to a random point around the start and then a flight to
 * the target, before returning it to the pool. Init comes first, then Spawn; Collect starts the
 * second leg when the burst ends or the pointer touches the icon, and Clear finishes.
 */
#include "game/scene/FxCoinProxy.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEnterArea.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ToolMgr.h"
#include "game/foundation/Util.h"

void FxCoinProxy::Init(std::string_view _iconStr) {
    imgCoin = Util::GetChildControl<engine::Image>(this, "imgIcon");
    if (imgCoin) imgCoin->SetSprite("Atlas/UI/" + std::string(_iconStr));
    isSpawn = false;
    canCollect = false;
    engine::PointerEnterArea& area = Util::AddMissingComponent<engine::PointerEnterArea>(gameObject());
    // Assigned rather than added, so a reused object still has a single handler.
    area.onEnter = [this] { PointerEnter(); };
    gameObject().SetActive(true);
}

void FxCoinProxy::PointerEnter() {
    // Only while it bursts out: once on its way to the target there is nothing left to hurry.
    if (!isSpawn || !m_bursting) return;
    m_bursting = false;
    canCollect = true;
    Collect();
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
    // The point _radius above the start is turned about it by a random whole angle, which spreads
    // the icons.
    flyPos =
        ToolMgr::Instance().GetRotPos(_spawnPos + glm::vec3(0.0f, _radius, 0.0f), _spawnPos, angle, false);
    canCollect = false;
    isSpawn = true;
    m_bursting = true;
    // Time grows with distance: 3 units away with unit at 1 takes 1.5 s.
    tweener = engine::Tweens::Move(transform(), flyPos, glm::distance(spawnPos, flyPos) / unit * 0.5f)
                  .OnComplete([this] {
                      m_bursting = false;
                      canCollect = true;
                      Collect();
                  });
}

void FxCoinProxy::Collect() {
    if (!canCollect) return;
    // Closes the gate at once, so a repeated call cannot restart the flight.
    canCollect = false;
    // After an early touch the burst tween is still moving the icon and has to stop first.
    engine::Tweens::Kill(tweener);
    const float duration = glm::distance(transform().position(), targetPos) / (speed * unit);
    tweener = engine::Tweens::Move(transform(), targetPos, duration).OnComplete([this] { Clear(); });
}

void FxCoinProxy::Clear() {
    engine::Tweens::Kill(tweener);
    isSpawn = false;
    m_bursting = false;
    ObjectPool::Instance().Recycle(&gameObject(), false);
}
