/*
 * Fills the static record caches of the design tables and can empty them again. Init is a
 * coroutine that awaits one load at a time, so a table starts only when the one before it has
 * ended. ClearAll empties the same fourteen caches, so a table added to one method belongs in the
 * other too.
 */
#include "game/refdata/RefDataMgr.h"

#include "engine/core/Log.h"
#include "game/foundation/UnitTable.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefFloorColor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefUnitsTable.h"
#include "game/refdata/RefWorld.h"

engine::Routine RefDataMgr::Init() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    // Awaiting an unstarted routine starts it on this routine's runner and waits until it has ended.
    co_await Co_LoadGeneric(RefShop::cacheMap);
    co_await Co_LoadGeneric(RefUnits::cacheMap);
    co_await Co_LoadGeneric(RefWorld::cacheMap);
    co_await Co_LoadGeneric(RefMap::cacheMap);
    co_await Co_LoadGeneric(RefFloor::cacheMap);
    co_await Co_LoadGeneric(RefProduceSpeed::cacheMap);
    co_await Co_LoadGeneric(RefSpin::cacheMap);
    co_await Co_LoadGeneric(RefMission::cacheMap);
    co_await Co_LoadGeneric(RefCEO::cacheMap);
    co_await Co_LoadGeneric(RefCEOSkill::cacheMap);
    co_await Co_LoadGeneric(RefBoost::cacheMap);
    co_await Co_LoadGeneric(RefFloorColor::cacheMap);
    co_await Co_LoadGeneric(RefSign::cacheMap);
    co_await Co_LoadGeneric(RefTask::cacheMap);
    // Comes after the last await, so the load of the units table has ended before the money
    // formatter is given the suffixes.
    UnitTable::Install(&RefUnitsTable::Instance());
    engine::Log::Info("RefDataMgr Init End!!!");
}

// Only the caches and the counter are reset; the unit table that Init installed stays installed.
void RefDataMgr::ClearAll() {
    RefShop::cacheMap.clear();
    RefUnits::cacheMap.clear();
    RefWorld::cacheMap.clear();
    RefMap::cacheMap.clear();
    RefFloor::cacheMap.clear();
    RefProduceSpeed::cacheMap.clear();
    RefSpin::cacheMap.clear();
    RefMission::cacheMap.clear();
    RefCEO::cacheMap.clear();
    RefCEOSkill::cacheMap.clear();
    RefBoost::cacheMap.clear();
    RefFloorColor::cacheMap.clear();
    RefSign::cacheMap.clear();
    RefTask::cacheMap.clear();
    pendings = 0;
}
