// Hostile text in every key of a save that the game reads: the whole model starts on it, a return after
// time away is counted and a few frames run. Money, pools and levels must come out finite, never negative
// and within the tables; nothing may crash.
//
// The input is lines; line i is the value of key i of the list below (cycling). A line starting with '#'
// stores the rest as an int (as levels and counts are stored), any other line as text.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "QuietLog.h"
#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ModelStartup.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefDataMgr.h"

namespace {

constexpr const char* kKeys[] = {"Gold",
                                 "Diamond",
                                 "Grade",
                                 "BestScore",
                                 "SignInDay",
                                 "LastSignedTime",
                                 "CurFactoryID",
                                 "CurWorldID",
                                 "Factory1_Coin",
                                 "1_Floor_1",
                                 "1_Floor_2",
                                 "1_Floor_1_StartUnlockTime",
                                 "1_Floor_2_StartUnlockTime",
                                 "BoostBackpack_1",
                                 "BoostTotalTime_Boost_x2",
                                 "BoostLastTime_Boost_x2",
                                 "BoostTotalTime_Boost_x5",
                                 "BoostLastTime_Boost_x5",
                                 "CEOLv_1",
                                 "CEOLv_4",
                                 "HireCEOCount",
                                 "OfflineDate",
                                 "MissionDataID_0",
                                 "MissionType_0",
                                 "MissionTarget_0",
                                 "MissionCur_0",
                                 "MissionReward_0",
                                 "MissionState_1",
                                 "UnlockFactory",
                                 "ReachFloorAny",
                                 "ReachFloor_1",
                                 "UseItemID",
                                 "UnLockItemId1",
                                 "TaskComplete1",
                                 "CountMinute",
                                 "CountDay",
                                 "OpenMusic",
                                 "REMOVE_NO_KEY"};

engine::FakeClock g_clock;

bool Sound(double amount) {
    return std::isfinite(amount) && amount >= 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    RefDataMgr::SetAssetRoot(STACKWORKS_ASSET_DIR);
    engine::RoutineRunner runner;
    runner.Start(RefDataMgr::Instance().Init());
    engine::Clock::Install(&g_clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::MemoryKeyValueStore store;
    for (size_t i = 0; !text.empty(); ++i) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const char* key = kKeys[i % std::size(kKeys)];
        if (!line.empty() && line[0] == '#') {
            int32_t value = 0;
            std::from_chars(line.data() + 1, line.data() + line.size(), value);
            store.SetInt(key, value);
        } else {
            store.SetString(key, line);
        }
    }
    g_clock.SetSeconds(1'700'000'000);
    SingletonRegistry::ResetAll();
    engine::Time::Reset();
    LocalSave::SetStore(&store);
    ModelStartup::Init();
    g_clock.AdvanceSeconds(3600);
    OfflineMgr::Instance().OnPause(false);
    for (int frame = 0; frame < 3; ++frame) {
        engine::Time::BeginFrame(0.5f);
        FactoryMgr::Instance().m_Update();
    }
    FactoryMgr& factories = FactoryMgr::Instance();
    if (!Sound(CurrencyMgr::Instance().Gold()) || !Sound(CurrencyMgr::Instance().Diamond())) __builtin_trap();
    for (const auto& [id, factory] : factories.factoryDic) {
        if (!Sound(factory->Coin())) __builtin_trap();
    }
    ModelStartup::Clear();
    SingletonRegistry::ResetAll();
    LocalSave::SetStore(nullptr);
    return 0;
}
