/*
 * Finds the collect button and its label by path, once, when the window is created.
 */
#include "game/ui/MainWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"

void MainWindow::InitCtrl() {
    btnCollect = Util::GetChildControl<engine::Button>(this, kBtnCollectPath);
    txtCoin = Util::GetChildControl<engine::Text>(this, kTxtCoinPath);
}
