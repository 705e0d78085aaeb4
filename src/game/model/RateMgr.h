#pragma once

#include <map>

#include "game/foundation/Singleton.h"

// The request to rate the game. The floors ask after each early level-up of the first factory; the prompt
// opens when floor 1 reaches exactly level 15. Nothing is stored: levels only grow, so that happens once.
class RateMgr : public Singleton<RateMgr> {
public:
    // Floor id -> the level at which the rating window opens.
    std::map<int, int> floorLvDic{{1, 15}};

    // Opens the rating window when `floorID` has an entry whose level is exactly `lv`.
    void ShowRateWindow(int floorID, int lv);
    // The rating window's yes: hands over to the platform's store-rating dialog, nothing awaited.
    void ShowRate();
};
