#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The worker of a floor: hands over each product (trigger "Create"), rests ("Idle"), works a fast loop
// from level 15 on (bool "SpeedUp") and holds up the emblem of the floor's product over its head.
class CreaterView : public engine::Component {
public:
    static constexpr std::string_view kEmojiPath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head/Bone001/emoji";

    float baseSpeed = 0.55f;
    std::map<std::string, engine::GameObject*, std::less<>> emojiDic;
    engine::GameObject* goEmoji = nullptr;
    engine::Animator* animHuman = nullptr;
    glm::vec3 scale{1.0f};
    float scaleTime = 0.25f;

    void Init();
    void SetEmojiType(int index);
    // Each emblem holds one look per product kind ("Emoji", "Milk", "Wool"); shows the floor's.
    void SetEmblemLook(std::string_view viewName);
    void Produce();
    void HideEmoji();
    void SetAnimState(bool isShow);
    void ChangeAnimSpeed(int lv, bool isBoost);
    // The worker glows while taps speed the floor up.
    void SetAccelerated(bool on);
    // "Create", "Idle", "Work" or "" without an animation player: what the dump reports.
    std::string AnimState() const;
    float AnimSpeed() const;
    void Update() override;

private:
    bool m_accelerated = false;
    float m_popDelay = 0.0f;     // until the emblem comes back
    float m_popTime = 0.25f;     // length of its pop-up
    float m_popElapsed = -1.0f;  // into the pop-up; below 0 when none runs
};
