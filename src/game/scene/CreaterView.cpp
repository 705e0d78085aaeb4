#include "game/scene/CreaterView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tweens.h"
#include "game/foundation/TimeDelayCtrl.h"
#include "game/refdata/RefProduceSpeed.h"

void CreaterView::Init() {
    goEmoji = gameObject().Find(kEmojiPath);
    emojiDic.clear();
    if (goEmoji) {
        for (size_t i = 0; i < goEmoji->childCount(); ++i) {
            engine::GameObject* child = goEmoji->GetChild(i);
            emojiDic[child->name()] = child;
        }
        scale = goEmoji->transform().localScale();
    }
    animHuman = gameObject().GetComponent<engine::Animator>();
}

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
        engine::Tweens::Kill(*goEmoji);
        goEmoji->SetActive(true);
        goEmoji->transform().SetLocalScale(scale);
    }
}

void CreaterView::HideEmoji() {
    if (!goEmoji) return;
    goEmoji->SetActive(false);
    if (animHuman) animHuman->SetTrigger("Idle");
    const float speed = AnimSpeed() > 0.0f ? AnimSpeed() : 1.0f;
    TimeDelayCtrl::Instance().AddDelay(0.25f / speed, [this, speed] {
        if (!goEmoji || IsDestroyed()) return;
        goEmoji->transform().SetLocalScale(glm::vec3(0.0f));
        goEmoji->SetActive(true);
        engine::Tweens::Scale(goEmoji->transform(), scale, scaleTime / speed);
    });
}

void CreaterView::SetAnimState(bool isShow) {
    if (animHuman) animHuman->SetBool("SpeedUp", isShow);
}

void CreaterView::ChangeAnimSpeed(int lv, bool /*isBoost*/) {
    const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(lv);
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
