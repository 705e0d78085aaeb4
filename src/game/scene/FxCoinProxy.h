#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/motion/Tween.h"

namespace engine {
class Image;
}

// One flying currency icon of a reward spray: it bursts out to a random point on a circle around its
// start, then flies to its target and goes back to the pool. A finger or mouse passing over it during the
// burst collects it at once.
class FxCoinProxy : public engine::Component {
public:
    engine::Image* imgCoin = nullptr;
    float spawnTime = 0.0f;
    float totalTime = 0.0f;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    engine::TweenHandle tweener;
    bool isSpawn = false;
    bool canCollect = false;
    float speed = 5.0f;
    // World units per unit of radius and speed: the canvas the icon crosses may measure in pixels.
    float unit = 1.0f;
    double gain = 0.0;

    void Init(std::string_view _iconStr);
    void Spawn(double _gain, const glm::vec3& _spawnPos, const glm::vec3& _targetPos, float _radius,
               float _spawnTime, float _totalTime, float size);
    void Collect();
    // The pointer came over the icon: it leaves its burst at once and flies to its target.
    void PointerEnter();
    void Clear();

private:
    bool m_bursting = false;  // on its way out to flyPos
};
