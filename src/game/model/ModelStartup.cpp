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
#include "game/model/StatsMgr.h"
#include "game/model/TaskMgr.h"

namespace ModelStartup {

void Init() {
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    ShopMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    // After the wallet: it follows the diamonds from their stored balance.
    StatsMgr::Instance().Init();
    CEOMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    SpinMgr::Instance().Init();
    // The board reads the factories' income when it fills its slots.
    MissionMgr::Instance().InitList();
    MissionMgr::Instance().InitMsg();
    BoostMgr::Instance().Init();
    // A task whose counter already meets its condition completes as the tasks start, and the shop (listening
    // since its own start) delivers the item at once: a time warp needs the factories' income and a boost
    // the boost rows, so the tasks start only once both exist.
    TaskMgr::Instance().Init();
    OfflineMgr::Instance().Init();
}

void Clear() {
    OfflineMgr::Instance().Clear();
    StatsMgr::Instance().Clear();
    BoostMgr::Instance().Clear();
    MissionMgr::Instance().Clear();
    FactoryMgr::Instance().Clear();
    CEOMgr::Instance().Clear();
    SignMgr::Instance().Clear();
    TaskMgr::Instance().Clear();
    ShopMgr::Instance().Clear();
}

}  // namespace ModelStartup
