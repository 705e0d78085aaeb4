#include "game/model/ModelStartup.h"

#include "game/foundation/SettingsMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"

namespace ModelStartup {

void Init() {
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    // The shop listens before the tasks start, so a task completed during start-up still unlocks its items.
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    CEOMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    SpinMgr::Instance().Init();
    // The board reads the factories' income when it fills its slots.
    MissionMgr::Instance().InitList();
    MissionMgr::Instance().InitMsg();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
}

void Clear() {
    OfflineMgr::Instance().Clear();
    BoostMgr::Instance().Clear();
    MissionMgr::Instance().Clear();
    FactoryMgr::Instance().Clear();
    CEOMgr::Instance().Clear();
    SignMgr::Instance().Clear();
    TaskMgr::Instance().Clear();
    ShopMgr::Instance().Clear();
}

}  // namespace ModelStartup
