#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/motion/Tween.h"
#include "game/ui/hud/FlyRewardType.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The bonus bubble that drifts across the main screen offering a free reward for a rewarded ad: it enters
// from the side, swings from side to side, leaves by itself after 30 s, and a tap opens the fly-reward
// window. Positions are in bubble units around the middle of the screen (kUnitPixels interface pixels
// each); their z is the depth of the reward layer and is not drawn.
class FlyRewardProxy : public engine::Component {
public:
    static constexpr std::string_view kBtnRewardPath = "Button";
    static constexpr std::string_view kRewardModelPath = "Button/fly";
    static constexpr float kUnitPixels = 100.0f;
    static constexpr float kEnterTime = 2.0f;
    static constexpr float kSwingTime = 4.0f;
    static constexpr float kSwingEvery = 7.0f;
    static constexpr float kLeaveTime = 2.0f;
    static constexpr double kCoinSeconds = 300.0;  // a cash offer is this many seconds of income

    int dir = 1;
    float startTime = 0.0f;
    engine::Button* btnReward = nullptr;
    glm::vec3 spawnPos{4.0f, 0.0f, 100.0f};
    glm::vec3 repePos{2.0f, 3.0f, 100.0f};
    glm::vec3 offsetPos{0.0f, 0.0f, 0.0f};
    engine::TweenHandle moveTW;
    engine::TweenHandle repeTW;
    bool isRecycle = false;
    float REWARD_DISAPPEAR_TIME = 30.0f;
    std::vector<glm::vec3> posList{{2.0f, 3.0f, 100.0f}, {0.0f, 0.0f, 100.0f}, {2.0f, -3.0f, 100.0f}};
    engine::RoutineHandle coDelay;
    double reward = 0.0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<engine::GameObject*> rewardModelList;
    bool inFly = false;

    void Init();
    void InitMsg();
    // Offers a reward, when anything is produced at all.
    void Show();
    void OnRewardClick();
    void Reset();
    void RepeMove();
    void RecycleMove();
    void Recycle();
    void StopAnim();
    void KillAnim();
    void RandomPos();
    static std::vector<glm::vec3> GetMovePath(const glm::vec3& StartVec, const glm::vec3& EndVec, int number);
    static float GetRamdomLength(int i);
    void Update() override;

    // Where the bubble is, in bubble units.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& pos);

private:
    engine::Routine DelayRepeMove();
    // Tweens the position through `points` (a Catmull-Rom curve) over `duration`, in-out quadratic.
    engine::Tween& PathTween(const std::vector<glm::vec3>& points, float duration);

    bool m_inited = false;
};
