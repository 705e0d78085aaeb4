/*
 * Carries one tween from its delay to its end. Each Advance uses up the delay, has the driver
 * capture its start value once, folds elapsed time into loops and hands the driver an eased
 * progress; Complete skips straight to the final value. Both end in Die, which lowers the counts
 * shared with the target and the runner. A TweenHandle holds just a runner and an id and looks the
 * tween up on each use.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/motion/TweenRunner.h"
#include "engine/motion/Tweens.h"

namespace engine {
namespace {
// Frame times summed in float miss round durations by a hair; within this a loop counts as finished, so a
// 0.25 s tween at 0.05 s frames ends on the fifth frame.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

Tween::Tween(TweenRunner& runner, uint64_t id, std::shared_ptr<TweenTarget> target,
             std::unique_ptr<TweenDriver> driver, float duration)
    : m_runner(runner),
      m_id(id),
      m_target(std::move(target)),
      m_driver(std::move(driver)),
      m_duration(std::max(duration, 0.0f)) {
    ++m_target->tweens;
}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!m_begun) {
        m_delay = std::max(seconds, 0.0f);
        m_delayLeft = m_delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : std::max(loops, 1);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

bool Tween::TargetAlive() const {
    const GameObject* object = m_target->object;
    return object != nullptr && !object->IsDestroyed();
}

void Tween::Die() {
    if (!m_alive) return;
    m_alive = false;
    --m_target->tweens;
    m_runner.CountDeath();
}

void Tween::ApplyAt(float linearProgress, bool backwards) {
    // A backward loop plays the forward one in reverse time, easing included.
    const float eased = EaseValue(m_ease, backwards ? 1.0f - linearProgress : linearProgress);
    m_driver->Apply(eased);
}

// With 2 yoyo loops the last index is 1, so the tween ends on its start value; with 3 it ends on
// the end value.
bool Tween::FinalLoopRunsBackwards() const {
    // Loops count from 0; with yoyo the odd ones run backwards. Endless tweens end forwards when completed.
    return m_loopType == LoopType::Yoyo && m_loops > 0 && (m_loops - 1) % 2 == 1;
}

void Tween::Advance(float deltaTime) {
    if (!TargetAlive()) {
        Die();
        return;
    }
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= deltaTime;
        if (m_delayLeft > kTimeEpsilon) return;
        // Time left over from the delay goes into the first loop: with 0.02 s to wait and a 0.05 s
        // frame, 0.03 s is played.
        deltaTime = std::max(-m_delayLeft, 0.0f);
        m_delayLeft = 0.0f;
    }
    if (!m_begun) {
        m_begun = true;
        m_driver->Begin();
    }
    // Endless loops (a bob, a pulse) rest at their start while motion is held back.
    if (m_loops < 0 && Tweens::endlessHeld()) {
        // Clearing both counters makes the tween start a forward first loop once released.
        m_elapsed = 0.0f;
        m_loopsDone = 0;
        ApplyAt(0.0f, false);
        return;
    }
    m_elapsed += deltaTime;
    // Finishing a zero duration here keeps it away from the divisions below.
    bool finished = m_duration <= 0.0f;
    if (!finished && m_elapsed + kTimeEpsilon >= m_duration) {
        // One long frame may cover several loops: at duration 0.25 and elapsed 0.6, two loops pass
        // and 0.1 s carries over. The epsilon can count a loop that is a hair short, hence the
        // clamp to 0.
        double passed = std::floor((static_cast<double>(m_elapsed) + kTimeEpsilon) / m_duration);
        if (m_loops > 0) passed = std::min(passed, static_cast<double>(m_loops - m_loopsDone));
        m_loopsDone += static_cast<int>(std::min(passed, 1e9));
        m_elapsed = std::max(0.0f, static_cast<float>(m_elapsed - passed * m_duration));
        finished = m_loops > 0 && m_loopsDone >= m_loops;
    }
    if (finished) {
        ApplyAt(1.0f, FinalLoopRunsBackwards());
        m_loopsDone = std::max(m_loops, 1);
    } else {
        const bool backwards = m_loopType == LoopType::Yoyo && m_loopsDone % 2 == 1;
        ApplyAt(m_elapsed / m_duration, backwards);
    }
    if (m_onUpdate && TargetAlive()) m_onUpdate();
    if (!finished) return;
    // The target is checked again because OnUpdate may have destroyed the object. Dying before the
    // callback lets it see a tween that is already inactive.
    const bool notify = TargetAlive();
    Die();
    if (notify && m_onComplete) m_onComplete();
}

void Tween::Complete() {
    if (!m_alive) return;
    if (!TargetAlive()) {
        Die();
        return;
    }
    if (!m_begun) {
        m_begun = true;
        m_driver->Begin();
    }
    ApplyAt(1.0f, FinalLoopRunsBackwards());
    Die();
    if (m_onComplete) m_onComplete();
}

Tween* TweenHandle::get() const {
    return m_runner ? m_runner->Find(m_id) : nullptr;
}

bool TweenHandle::Kill(bool complete) const {
    return m_runner ? m_runner->Kill(m_id, complete) : false;
}

}  // namespace engine
