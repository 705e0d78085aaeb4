/*
 * Drives a worker's animation and the emblem over its head. Init finds both and indexes the
 * emblem's children by name; steps that need a missing one are skipped. Produce shows the emblem
 * at full size at once, while HideEmoji hides it and starts a countdown that Update turns into a
 * growing pop-up.
 */
#include "game/scene/CreaterView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/refdata/RefProduceSpeed.h"

void CreaterView::Init() {
    goEmoji = gameObject().Find(kEmojiPath);
    emojiDic.clear();
    if (goEmoji) {
        for (size_t i = 0; i < goEmoji->childCount(); ++i) {
            engine::GameObject* child = goEmoji->GetChild(i);
            emojiDic[child->name()] = child;
        }
        // Becomes the full size of later pop-ups, so Init has to run while the emblem is unscaled
        // by one.
        scale = goEmoji->transform().localScale();
    }
    animHuman = gameObject().GetComponent<engine::Animator>();
}

// Children are matched by decimal name: 3 shows the child "3", and an index without a child hides
// them all.
void CreaterView::SetEmojiType(int index) {
    const std::string wanted = std::to_string(index);
    for (auto& [name, emblem] : emojiDic)
        emblem->SetActive(name == wanted);
}

void CreaterView::SetEmblemLook(std::string_view viewName) {
    for (auto& [name, emblem] : emojiDic) {
        for (size_t i = 0; i < emblem->childCount(); ++i) {
            engine::GameObject* look = emblem->GetChild(i);
            look->SetActive(look->name() == viewName);
        }
    }
}

void CreaterView::Produce() {
    if (animHuman) animHuman->SetTrigger("Create");
    if (goEmoji) {
        // Ends a pop-up that HideEmoji may have started, so Update does not shrink the emblem
        // again.
        m_popDelay = 0.0f;
        m_popElapsed = -1.0f;
        goEmoji->SetActive(true);
        goEmoji->transform().SetLocalScale(scale);
    }
}

void CreaterView::HideEmoji() {
    if (!goEmoji) return;
    goEmoji->SetActive(false);
    if (animHuman) animHuman->SetTrigger("Idle");
    // The wait and the pop-up follow the animation speed: at speed 2 the wait is 0.125. A speed of
    // zero or less counts as 1, which avoids dividing by zero.
    const float speed = AnimSpeed() > 0.0f ? AnimSpeed() : 1.0f;
    m_popDelay = 0.25f / speed;
    m_popTime = scaleTime / speed;
    m_popElapsed = -1.0f;
}

void CreaterView::Update() {
    // The emblem's pop-up after it was put down, stepped here (no delay object, no tween to allocate).
    if (!goEmoji) return;
    const float dt = engine::Time::deltaTime();
    if (m_popDelay > 0.0f) {
        m_popDelay -= dt;
        if (m_popDelay > 0.0f) return;
        // The emblem reappears at zero size, and growth begins on the next frame.
        goEmoji->transform().SetLocalScale(glm::vec3(0.0f));
        goEmoji->SetActive(true);
        m_popElapsed = 0.0f;
        return;
    }
    if (m_popElapsed < 0.0f) return;
    m_popElapsed += dt;
    const float t = m_popTime > 0.0f ? std::min(1.0f, m_popElapsed / m_popTime) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quadratic, as tweens ease
    // Halfway through, t = 0.5 gives 0.75 of the full scale.
    goEmoji->transform().SetLocalScale(scale * eased);
    if (t >= 1.0f) m_popElapsed = -1.0f;
}

void CreaterView::SetAnimState(bool isShow) {
    if (animHuman) animHuman->SetBool("SpeedUp", isShow);
}

void CreaterView::ChangeAnimSpeed(int lv, bool /*isBoost*/) {
    const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(lv);
    // Playback is relative to baseSpeed: a row speed of 1.1 plays at 2, and a level without a row
    // plays at 1.
    const float s = row ? row->Speed : baseSpeed;
    if (animHuman) animHuman->SetSpeed(s / baseSpeed);
}

void CreaterView::SetAccelerated(bool on) {
    m_accelerated = on;
    if (engine::GameObject* glow = gameObject().Find("Glow")) glow->SetActive(on);
}

std::string CreaterView::AnimState() const {
    return animHuman ? std::string(animHuman->currentStateName()) : std::string();
}

float CreaterView::AnimSpeed() const {
    return animHuman ? animHuman->speed() : 1.0f;
}
