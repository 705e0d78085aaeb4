#pragma once

#include <string_view>

#include "engine/motion/Tween.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

class MissionInfo;
class MissionWindow;

// One card of the mission window: the description, the progress bar, the reward and the claim button
// (covered while the mission is not complete). A claimed card slides out to the right and comes back in
// from the left with the slot's next mission.
class MissionView {
public:
    static constexpr std::string_view kBgPath = "BG";
    static constexpr std::string_view kTxtDescPath = "BG/Text";
    static constexpr std::string_view kImgFillPath = "BG/fillBg/fill";
    static constexpr std::string_view kTxtRewardPath = "BG/btnCollect/txtCount";
    static constexpr std::string_view kImgBtnLockPath = "BG/btnCollect/btnCollectUnactive";
    static constexpr std::string_view kBtnCompletePath = "BG/btnCollect";
    static constexpr float kSlideTime = 0.5f;

    // `window` hears when a claimed card has slid out (nullptr: nobody).
    MissionView(engine::GameObject& _go, MissionWindow* window);
    ~MissionView();
    MissionView(const MissionView&) = delete;
    MissionView& operator=(const MissionView&) = delete;

    engine::GameObject* go = nullptr;
    engine::GridLayoutGroup* layoutGroup = nullptr;
    engine::Transform* bg = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtReward = nullptr;
    engine::GameObject* imgBtnLock = nullptr;
    engine::Button* btnComplete = nullptr;
    MissionInfo* missionInfo = nullptr;
    engine::TweenHandle tweener;
    float offsetBgX = 750.0f;
    bool refreshX = false;

    // Shows the slot (hidden when it is empty); after a claim the panel slides in from the left first.
    void SetData(MissionInfo& _missionInfo);
    void ClearData();
    void Refresh();
    // Claims the slot's diamonds; ignored while the card slides or the mission is not complete.
    void OnCompleteClick();
    // The card showing slot `_index` slides out and then asks the window to refill; true when this card
    // is the one.
    bool CheckComplete(int _index);

private:
    // The claim button breathes while the mission can be claimed.
    void Pulse(bool on);

    MissionWindow* m_window = nullptr;
    engine::TweenHandle m_pulse;
};
