#pragma once

#include <string>
#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The currency bar at the top: cash and diamond pills, and a close control (hidden until a window that
// covers the main screen asks for it).
class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    static constexpr std::string_view kTxtCurrencyPath = "Root/up/BG/Coin/Text";
    static constexpr std::string_view kTxtDiamondPath = "Root/up/BG/Diamond/Text";
    static constexpr std::string_view kImgCoinPath = "Root/up/BG/Coin/imgIcon";
    static constexpr std::string_view kImgDiamondPath = "Root/up/BG/Diamond/imgIcon";
    static constexpr std::string_view kBtnAddMoneyPath = "Root/up/BG/Coin/BtnAdd";
    static constexpr std::string_view kBtnAddDiamondPath = "Root/up/BG/Diamond/BtnAdd";
    static constexpr std::string_view kBtnClosePath = "Root/up/btnClose";

    engine::Text* txtCurrency = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::Image* imgCoin = nullptr;     // flying cash lands here
    engine::Image* imgDiamond = nullptr;  // flying diamonds land here
    engine::Button* btnAddMoney = nullptr;
    engine::Button* btnAddDiamond = nullptr;
    engine::Button* btnClose = nullptr;
    // The window that asked for the close control (ShowTopClose); empty while the control is hidden.
    std::string closeWindowName;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshCurrency(); }
    void InitMsg() override;
    void ClearMsg() override;
    // Freed while open (its scene is torn down): the bus forgets its handlers.
    void OnDestroy() override;

    // Both pills from the wallet, in big-number text.
    void RefreshCurrency();

    void GoldChange(const MsgArgs& objs);
    void DiamondChange(const MsgArgs& objs);
    // A window covering the main screen asks for the close control: it then closes that window.
    void ShowTopClose(const MsgArgs& objs);
    // [0] currency, [1] start (world position), [2] icon count: icons fly from there to the pill's icon.
    void ShowFlyCoin(const MsgArgs& objs);

    void OnMoneyClick();
    void OnDiamondClick();
    void OnCloseClick();
    // Hides the close control if `winName` asked for it (that window closes by its own control).
    void HideTopClose(std::string_view winName);

    // A pill's icon swells and settles when its amount grows.
    static constexpr float kPunchScale = 1.2f;
    static constexpr float kPunchTime = 0.12f;

private:
    void UnregisterBus();
    static void Punch(engine::Image* icon);

    double m_shownGold = 0.0;
    double m_shownDiamonds = 0.0;
};
