#include "game/ui/TopDataWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"

void TopDataWindow::InitCtrl() {
    txtCurrency = Util::GetChildControl<engine::Text>(this, kTxtCurrencyPath);
    txtDiamond = Util::GetChildControl<engine::Text>(this, kTxtDiamondPath);
    imgCoin = Util::GetChildControl<engine::Image>(this, kImgCoinPath);
    imgDiamond = Util::GetChildControl<engine::Image>(this, kImgDiamondPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    if (btnClose != nullptr) {
        btnClose->gameObject().SetActive(false);
        btnClose->onClick.Add(this, [this] { CloseWindow(); });
    }
}
