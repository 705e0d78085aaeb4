#pragma once

#include <functional>

#include "game/ui/hud/FlyRewardType.h"

class CEOInfo;

// The two windows the main screen opens with data: the fly-reward offer (from the flying bubble) and one
// CEO's card (from a CEO row). By default the calls hand the data to FlyRewardWindow and CEOUpgradeWindow;
// a test may install its own opener to see the request instead.
struct HudOpeners {
    std::function<void(FlyRewardType type, double reward)> openFlyReward;
    std::function<void(CEOInfo& info)> openCEOUpgrade;

    static HudOpeners& Installed();
    static void Reset() { Installed() = HudOpeners{}; }

    static void OpenFlyReward(FlyRewardType type, double reward);
    static void OpenCEOUpgrade(CEOInfo& info);
};
