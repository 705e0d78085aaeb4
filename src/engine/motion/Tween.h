#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/motion/Easing.h"
#include "engine/motion/TweenTarget.h"

namespace engine {

class GameObject;
class TweenRunner;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every second loop runs backwards
};

// Moves one value of a tween: reads the start value when the tween starts, then writes the value at an eased
// progress (0 = start, 1 = end; Back and Elastic easings go beyond).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
};

// One running tween. Made by Tweens (or TweenRunner::Add) and owned by the runner; the reference is for
// chaining settings right after creation, keep a TweenHandle to reach it later. Defaults: out-quadratic
// easing, no delay, one loop, scaled time.
class Tween {
public:
    Tween(TweenRunner& runner, uint64_t id, std::shared_ptr<TweenTarget> target,
          std::unique_ptr<TweenDriver> driver, float duration);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` runs in all; -1 loops forever (never completes on its own).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time: keeps running while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Runs once, after the last loop has written the end value. Not run when the tween is killed (unless
    // killed with completion) or when its object is gone.
    Tween& OnComplete(std::function<void()> callback);
    // Runs after every step that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);

    uint64_t id() const { return m_id; }
    TweenRunner& runner() const { return m_runner; }
    // The owning object, or nullptr once it is gone.
    GameObject* target() const { return m_target->object; }
    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    Ease ease() const { return m_ease; }
    int loops() const { return m_loops; }
    int completedLoops() const { return m_loopsDone; }
    bool unscaledTime() const { return m_unscaled; }
    // Still waiting or running: neither completed, killed nor orphaned.
    bool IsActive() const { return m_alive; }
    bool HasStarted() const { return m_begun; }

private:
    friend class TweenRunner;

    bool TargetAlive() const;
    void Advance(float deltaTime);
    // Writes the value the last loop ends on and runs OnComplete (the kill-with-completion path).
    void Complete();
    void Die();
    void ApplyAt(float linearProgress, bool backwards);
    bool FinalLoopRunsBackwards() const;

    TweenRunner& m_runner;
    uint64_t m_id;
    std::shared_ptr<TweenTarget> m_target;
    std::unique_ptr<TweenDriver> m_driver;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    float m_duration;
    float m_delay = 0.0f;
    float m_delayLeft = 0.0f;
    float m_elapsed = 0.0f;  // inside the current loop
    int m_loops = 1;
    int m_loopsDone = 0;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    bool m_unscaled = false;
    bool m_begun = false;
    bool m_alive = true;
};

// A weak reference to a tween that stays safe after the tween has ended. Converts from the Tween& that the
// factories return: `TweenHandle h = Tweens::Scale(t, 1, 0.3f).OnComplete(...);`. A handle must not outlive
// its runner (the process-wide runner lives for the whole process).
class TweenHandle {
public:
    TweenHandle() = default;
    // Implicit on purpose, so a factory call can be stored straight into a handle.
    TweenHandle(const Tween& tween) : m_runner(&tween.runner()), m_id(tween.id()) {}

    // The tween, while it is active.
    Tween* get() const;
    bool IsActive() const { return get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Stops the tween; with `complete` it first jumps to its end value and runs OnComplete. False when it had
    // already ended.
    bool Kill(bool complete = false) const;
    uint64_t id() const { return m_id; }

private:
    TweenRunner* m_runner = nullptr;
    uint64_t m_id = 0;
};

}  // namespace engine
