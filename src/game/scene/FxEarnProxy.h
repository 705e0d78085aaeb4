#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class TextMesh;
}  // namespace engine

// The floating "+amount" over a floor that has just earned, with the boost multiplier on a second line;
// visible for two seconds, then free for the next earning.
class FxEarnProxy : public engine::Component {
public:
    engine::Animator* animEarn = nullptr;
    engine::TextMesh* txtEarn = nullptr;
    bool canUse = true;

    static constexpr float kShowTime = 2.0f;

    void Init();
    void Use(double gain);
    void Recycle();
    // The hide countdown runs here rather than in a routine, so an earning costs no allocation.
    void Update() override;

private:
    float m_left = 0.0f;
    engine::TextMesh* m_shadow = nullptr;
};
