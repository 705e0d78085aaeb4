/*
 * Keeps tweens in one list sorted by id and, during a step, leaves ended ones in place so that
 * indices stay valid. Step advances the tweens present at its start, then Compact drops the dead
 * ones. Find is a binary search, so it depends on Add appending rising ids and on Compact keeping
 * their order.
 */
#include "engine/motion/TweenRunner.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

TweenRunner::~TweenRunner() {
    Clear();
}

Tween& TweenRunner::Add(GameObject& target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto tween = std::make_unique<Tween>(*this, m_nextId++, TweenTargetLink::Of(target).target(),
                                         std::move(driver), duration);
    Tween& ref = *tween;
    m_tweens.push_back(std::move(tween));
    ++m_active;
    return ref;
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) {
    // A nested call from a callback returns at once; otherwise its Compact would shift the list
    // under the outer loop.
    if (m_stepping) return;
    m_stepping = true;
    // With 3 tweens in the list, a fourth added by a callback is not reached in this pass.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Tweens live on the heap, so this stays valid while callbacks append to the list.
        Tween& tween = *m_tweens[i];
        if (tween.m_alive) tween.Advance(tween.m_unscaled ? unscaledDeltaTime : deltaTime);
    }
    m_stepping = false;
    Compact();
}

void TweenRunner::Compact() {
    std::erase_if(m_tweens, [](const std::unique_ptr<Tween>& t) { return !t->m_alive; });
}

Tween* TweenRunner::Find(uint64_t id) const {
    auto it = std::lower_bound(m_tweens.begin(), m_tweens.end(), id,
                               [](const std::unique_ptr<Tween>& t, uint64_t key) { return t->id() < key; });
    if (it == m_tweens.end() || (*it)->id() != id || !(*it)->m_alive) return nullptr;
    return it->get();
}

bool TweenRunner::Kill(uint64_t id, bool complete) {
    Tween* tween = Find(id);
    if (tween == nullptr) return false;
    if (complete) {
        tween->Complete();
    } else {
        tween->Die();
    }
    if (!m_stepping) Compact();
    return true;
}

int TweenRunner::Kill(GameObject& object, bool complete) {
    if (!IsTweening(object)) return 0;
    // With m_nextId at 8, last is 7, so tween 8, started by a completion callback, ends the loop.
    const uint64_t last = m_nextId - 1;
    int killed = 0;
    // By index: completion callbacks may append; those tweens have larger ids and are left alone.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        Tween& tween = *m_tweens[i];
        if (tween.id() > last) break;
        if (!tween.m_alive || tween.m_target->object != &object) continue;
        ++killed;
        if (complete) {
            tween.Complete();
        } else {
            tween.Die();
        }
    }
    if (!m_stepping) Compact();
    return killed;
}

// Looks the link up without Of, so asking about an object that never had a tween adds no
// component.
bool TweenRunner::IsTweening(const GameObject& object) const {
    const auto* link = object.GetComponent<TweenTargetLink>();
    return link != nullptr && link->target()->tweens > 0;
}

void TweenRunner::Clear() {
    for (auto& tween : m_tweens)
        tween->Die();
    if (!m_stepping) m_tweens.clear();
}

}  // namespace engine
