#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/motion/Tween.h"

namespace engine {

class GameObject;

// Owns and advances tweens, once per frame as a frame system of the scene (or stepped directly by tests).
// Tweens made during a step start advancing on the next step; tweens killed during a step are dropped at
// its end, so callbacks may start and kill tweens freely.
class TweenRunner : public FrameSystem {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner() override;

    Tween& Add(GameObject& target, std::unique_ptr<TweenDriver> driver, float duration);

    void Step(float deltaTime, float unscaledDeltaTime) override;

    // Null when the tween has ended.
    Tween* Find(uint64_t id) const;
    bool Kill(uint64_t id, bool complete = false);
    // Kills the object's tweens (not its children's); with `complete` each first jumps to its end value and
    // runs OnComplete. Tweens those callbacks start survive. Returns how many were killed.
    int Kill(GameObject& object, bool complete = false);
    bool IsTweening(const GameObject& object) const;
    // Ends every tween without callbacks.
    void Clear();
    // Tweens waiting or running.
    int activeCount() const { return m_active; }

private:
    friend class Tween;
    void Compact();
    void CountDeath() { --m_active; }

    std::vector<std::unique_ptr<Tween>> m_tweens;  // ascending ids
    uint64_t m_nextId = 1;
    int m_active = 0;
    bool m_stepping = false;
};

}  // namespace engine
