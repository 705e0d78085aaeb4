/*
 * Passes a request to open a window with data to an installed opener if there is one, and
 * otherwise to the window's own Instance(), which makes the window hidden first if needed.
 */
#include "game/ui/hooks/HudOpeners.h"

#include "game/ui/windows/CEOUpgradeWindow.h"
#include "game/ui/windows/FlyRewardWindow.h"

HudOpeners& HudOpeners::Installed() {
    static HudOpeners openers;
    return openers;
}

void HudOpeners::OpenFlyReward(FlyRewardType type, double reward) {
    if (Installed().openFlyReward) {
        Installed().openFlyReward(type, reward);
        return;
    }
    // Without its template the window manager has already logged the missing window.
    if (FlyRewardWindow* window = FlyRewardWindow::Instance()) window->OpenWindow(type, reward);
}

void HudOpeners::OpenCEOUpgrade(CEOInfo& info) {
    if (Installed().openCEOUpgrade) {
        Installed().openCEOUpgrade(info);
        return;
    }
    // With no window to be had, the request is dropped.
    if (CEOUpgradeWindow* window = CEOUpgradeWindow::Instance()) window->OpenWindow(info);
}
