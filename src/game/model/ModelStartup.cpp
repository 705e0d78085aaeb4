#include "game/model/ModelStartup.h"

#include "game/foundation/SettingsMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/ScoreMgr.h"

namespace ModelStartup {

void Init() {
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    CEOMgr::Instance().Init();
    FactoryMgr::Instance().Init();
}

void Clear() {
    FactoryMgr::Instance().Clear();
    CEOMgr::Instance().Clear();
}

}  // namespace ModelStartup
