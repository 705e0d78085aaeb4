#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "game/foundation/SceneSingleton.h"

// Sprays flying currency icons across the interface when a reward is granted; display only.
class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
public:
    static constexpr float kBurstRadius = 0.75f;

    void ShowFlyEffect(double gain, const glm::vec3& start, const glm::vec3& final, int count,
                       std::string_view iconStr);
};
