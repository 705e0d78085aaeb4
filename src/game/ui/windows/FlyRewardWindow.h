/*
 * Keeps the controls and the current offer of a window that is filled anew for each offer.
 * OpenWindow writes the offer before the window shows, and OnOpen, OnAdClick and SuccessAD read it
 * later. The control pointers are null until InitCtrl has run.
 */
#pragma once

#include <string_view>

#include "game/ads/ADType.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/hud/FlyRewardType.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The offer behind the flying reward: free cash, automatic collection or a speed boost, each granted only
// once the rewarded advertisement has paid.
class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    // Paths start at the window and must match the object names in its template exactly, including
    // odd ones such as "Text (1)".
    static constexpr std::string_view kBgPath = "Root/BG";
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kTxtTitlePath = "Root/BG/title";
    static constexpr std::string_view kImgIconPath = "Root/BG/BG/imgIcon";
    static constexpr std::string_view kTxtDescPath = "Root/BG/Text (1)";
    static constexpr std::string_view kTxtRewardPath = "Root/BG/BG/txtCount";
    static constexpr std::string_view kBtnCollectPath = "Root/BG/btnCollect";
    static constexpr std::string_view kBtnBoostPath = "Root/BG/btnBoost";
    static constexpr std::string_view kBtnAutoCollectPath = "Root/BG/btnAutoCollect";
    // Seconds the background takes to grow from nothing to full size.
    static constexpr float kPopTime = 0.3f;

    engine::Transform* bg = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnBoost = nullptr;
    engine::Button* btnAutoCollect = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    // Used for the Coin offer only; the boost and automatic collection ignore it.
    double reward = 0.0;
    // Always set together with curRewardType; the defaults of both name the coin offer, so they
    // agree before the first OpenWindow.
    ADType adType = ADType::FlyCoin;

    // Fills the window for the offer and opens it.
    void OpenWindow(FlyRewardType _type, double _reward);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnAdClick();
    void SuccessAD();
};
