#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/motion/Tween.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/views/SpinView.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

// The prize wheel: a rewarded ad pays for a spin, the wheel turns three times and lands on the weighted
// pick, which pays its prize. While it turns neither a new spin nor closing is possible.
class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kBtnSpinPath = "Root/BG/btnHire";
    static constexpr std::string_view kSpinParentPath = "Root/BG/spinBg";
    static constexpr float kSpinTime = 3.0f;
    static constexpr float kExtraTurns = 1080.0f;  // three full turns before the landing

    engine::Button* btnClose = nullptr;
    engine::Button* btnSpin = nullptr;
    engine::Transform* spinParent = nullptr;
    std::vector<std::unique_ptr<SpinView>> viewList;
    engine::TweenHandle tweener;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    void OnCloseClick();
    void OnSpinClick();
    // The rewarded ad's callback: the spin it paid for.
    void SuccessAD() { StartSpin(); }
    void StartSpin();
    bool spinning() const { return tweener.IsActive(); }
};
