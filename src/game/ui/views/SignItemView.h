#pragma once

#include <string_view>

#include "engine/motion/Tween.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class SignInfo;

// One day of the sign-in grid: claimed (a tick), claimable (a button; today's card) or locked.
class SignItemView {
public:
    static constexpr std::string_view kImgGetPath = "imgGet";
    static constexpr std::string_view kBtnCanGetPath = "btnCanGet";
    static constexpr std::string_view kBtnLockPath = "btnLock";
    static constexpr std::string_view kTxtDayPath = "txtDay";
    static constexpr std::string_view kTxtRewardPath = "txtReward";

    explicit SignItemView(engine::GameObject& _signGo);
    ~SignItemView();
    SignItemView(const SignItemView&) = delete;
    SignItemView& operator=(const SignItemView&) = delete;

    engine::GameObject* signGo = nullptr;
    SignInfo* signInfo = nullptr;
    engine::GameObject* imgGet = nullptr;
    engine::Button* btnCanGet = nullptr;
    engine::Button* btnLock = nullptr;
    engine::Text* txtDay = nullptr;
    engine::Text* txtReward = nullptr;

    void SetData(SignInfo& _signInfo);
    void ClearData();
    void Refresh();
    // Claims the day.
    void OnGetClick();
    // A locked day does nothing.
    void OnLockClick() {}

private:
    // Today's card breathes (a slow scale pulse) while it can be claimed.
    void Pulse(bool on);

    engine::TweenHandle m_pulse;
};
