#pragma once

#include <functional>

#include "game/ui/FlyRewardType.h"

class CEOInfo;

// The two windows the main screen opens with data: the fly-reward offer (from the flying bubble) and one
// CEO's card (from a CEO row). The window that owns the data sets its opener when it registers; until then
// (and after Reset) the call opens the window by name, so a missing window is logged by the window manager
// and nothing else happens.
struct HudOpeners {
    std::function<void(FlyRewardType type, double reward)> openFlyReward;
    std::function<void(CEOInfo& info)> openCEOUpgrade;

    static HudOpeners& Installed();
    static void Reset() { Installed() = HudOpeners{}; }

    static void OpenFlyReward(FlyRewardType type, double reward);
    static void OpenCEOUpgrade(CEOInfo& info);
};
