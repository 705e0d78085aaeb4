#pragma once

#include <cstdint>
#include <string_view>

#include "game/model/OfflineMgr.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The offer on return from an absence: the income of the time away once more, doubled after a rewarded
// advertisement or tripled for 50 diamonds. Closing it pays nothing: the plain offline earnings are already
// in the factories' pools.
class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kTxtCountPath = "Root/BG/missionsBg/txtCount";
    static constexpr std::string_view kBtnADPath = "Root/BG/btnAD";
    static constexpr std::string_view kBtnDiamondPath = "Root/BG/btnDiamond";
    static constexpr std::string_view kTxtCostPath = "Root/BG/btnDiamond/txtCount";
    static constexpr std::string_view kTxtReportPath = "Root/Report/Lines";

    engine::Button* btnClose = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnDiamond = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtReport = nullptr;  // what happened while away
    static constexpr int32_t diamondCost = OfflineMgr::offerDiamondCost;
    double reward = 0.0;

    // Fills the offer for `_offlineTime` seconds away and opens the window; nothing when it would be worth 0.
    void OpenWindow(int64_t _offlineTime);

    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnADClick();
    void OnDiamondClick();
    void SuccessAD();
    // Takes the offer of reward × mul (2 after the ad, 3 for the diamonds) through its player action, or
    // tells the player why not, and flies coins to the currency bar; true when it paid.
    bool Collect(int mul);
};
