/*
 * Matches a floor's level against its entry by equality, so a call with a higher level does not
 * open the window.
 */
#include "game/model/RateMgr.h"

#include "engine/core/Log.h"
#include "game/model/InterfaceHooks.h"

void RateMgr::ShowRateWindow(int floorID, int lv) {
    auto it = floorLvDic.find(floorID);
    if (it == floorLvDic.end() || it->second != lv) return;
    InterfaceHooks::OpenRateWindow();
}

void RateMgr::ShowRate() {
    engine::Log::Info("ShowRate: opening the store rating");
    InterfaceHooks::ShowStoreRating();
}
