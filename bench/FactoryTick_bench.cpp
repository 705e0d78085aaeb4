// The model's per-frame work for a whole world: five factories of ten floors at level 25, every floor with
// all twelve tap steps running and a full conveyor, two boosts running (their timers step every frame and
// multiply every payment), a view listening to the per-frame messages. Reports the heap allocations per tick
// in steady state.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "Tower.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ModelFrame.h"
#include "game/model/ModelStartup.h"
#include "game/refdata/GameRules.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"

namespace {

// Stands in for the scene's views: reads every message it gets.
struct View {
    double sum = 0.0;
    void OnMsg(const MsgArgs& objs) {
        if (!objs.empty()) sum += static_cast<double>(objs.Get<int32_t>(0));
    }
};

void BM_FactoryTickFullWorld(benchmark::State& state) {
    RefDataMgr::SetAssetRoot(STACKWORKS_ASSET_DIR);
    engine::RoutineRunner runner;
    runner.Start(RefDataMgr::Instance().Init());

    engine::MemoryKeyValueStore store;
    LocalSave::SetStore(&store);
    for (const auto& [id, row] : RefFloor::cacheMap) {
        if (row->Factory <= 5) store.SetInt(FloorInfo::LevelKey(row->Factory, id), GameRules::kTopFloorLevel);
    }
    ModelStartup::Init();
    FactoryMgr& factories = FactoryMgr::Instance();
    BoostMgr& boosts = BoostMgr::Instance();
    boosts.AddTime(BoostType::Boost_x2, 3600);
    boosts.AddTime(BoostType::Boost_x5, 3600);

    View view;
    for (SendType type : {SendType::ProductProgress, SendType::FloorEarn, SendType::FactoryCoinChange,
                          SendType::PlayFloorAnim, SendType::FloorAccChange}) {
        Send::RegisterMsg(type, BroadcastCallBack::Of<&View::OnMsg>(&view));
    }
    for (const auto& [id, factory] : factories.factoryDic) {
        if (!factories.InCurWorld(id)) continue;
        for (const auto& [floorID, floor] : factory->floorDic)
            bench::RunEveryTapStep(*floor);
    }
    // Fill the conveyors and let the product lists reach their steady size.
    for (int i = 0; i < 600; ++i) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        ModelFrame::Step(true);
    }

    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        ModelFrame::Step(true);
    }
    const long long allocations = bench::g_allocations.load() - before;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(view.sum);
    benchmark::DoNotOptimize(factories.GetInfo(1)->Coin());

    ModelStartup::Clear();
    LocalSave::SetStore(nullptr);
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_FactoryTickFullWorld)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
