#pragma once

#include "game/foundation/Singleton.h"

// The rating prompt. The economy asks it after early floor upgrades; it decides itself whether to show
// anything. Until the rating window exists it shows nothing.
class RateMgr : public Singleton<RateMgr> {
public:
    void ShowRateWindow(int floorID, int lv) {
        (void)floorID;
        (void)lv;
    }
};
