/*
 * Writes the key table into two text columns, HelpColumn(true) for the keys and HelpColumn(false)
 * for what they do, and wires the close button. No control is stored, so InitMsg and ClearMsg each
 * look the button up by the same path.
 */
#include "game/ui/windows/KeyHelpWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/ui/input/MainScreenKeys.h"

void KeyHelpWindow::InitCtrl() {
    if (auto* keys = Util::GetChildControl<engine::Text>(this, kKeysPath))
        keys->SetText(MainScreenKeys::HelpColumn(true));
    if (auto* what = Util::GetChildControl<engine::Text>(this, kActionsPath))
        what->SetText(MainScreenKeys::HelpColumn(false));
}

void KeyHelpWindow::InitMsg() {
    if (auto* close = Util::GetChildControl<engine::Button>(this, kBtnClosePath)) {
        close->onClick.Add(this, [this] {
            SoundMgr::Instance().PlaySound("click");
            CloseWindow();
        });
    }
}

void KeyHelpWindow::ClearMsg() {
    if (auto* close = Util::GetChildControl<engine::Button>(this, kBtnClosePath))
        close->onClick.RemoveOwner(this);
}
