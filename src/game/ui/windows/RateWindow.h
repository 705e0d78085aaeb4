#pragma once

#include <string_view>

#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
}

// The request to rate the game: "yes" opens the store's rating, "no" only closes.
class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr std::string_view kBtnYesPath = "Root/BG/btnYes";
    static constexpr std::string_view kBtnNoPath = "Root/BG/btnNo";

    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnYesClick();
    void OnNoClick();
};
