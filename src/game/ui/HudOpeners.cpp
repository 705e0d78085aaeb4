/*
 * Routes two window openings through replaceable handlers held in one static instance, created on
 * first use. Without a handler only the window's name is passed on; the offered reward then
 * reaches just the log.
 */
#include "game/ui/HudOpeners.h"

#include "engine/core/Log.h"
#include "game/ui/WindowMgr.h"

HudOpeners& HudOpeners::Installed() {
    static HudOpeners openers;
    return openers;
}

void HudOpeners::OpenFlyReward(FlyRewardType type, double reward) {
    if (Installed().openFlyReward) {
        Installed().openFlyReward(type, reward);
        return;
    }
    engine::Log::Info("FlyRewardWindow offers {0} {1}", EnumName(type), reward);
    WindowMgr::Instance().OpenWindow("FlyRewardWindow");
}

void HudOpeners::OpenCEOUpgrade(CEOInfo& info) {
    if (Installed().openCEOUpgrade) {
        Installed().openCEOUpgrade(info);
        return;
    }
    WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
}
