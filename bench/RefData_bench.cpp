// Loading every design table at start-up: the whole Init routine over the shipped assets, file reads
// included. Target: at most 5 ms. Also the parser alone on the largest table.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefDataText.h"
#include "game/refdata/RefFloor.h"

namespace {

// The allocation figure covers the whole loop body, clearing and the runner included, divided by
// the number of loads.
void BM_LoadAllTables(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RefDataMgr::SetTextSource(nullptr);
    RefDataMgr::SetAssetRoot(STACKWORKS_ASSET_DIR);
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        // Empties the tables first so that each iteration loads from nothing; this clearing is
        // part of the measured time. Nothing is cleared after the last iteration, so the floor
        // count below describes that load.
        RefDataMgr::ClearAll();
        // The runner is never stepped after Start, so the load counts as complete only if Init
        // finishes within that call. The check for 250 floors reports an error if the floor table
        // was not filled.
        engine::RoutineRunner runner;
        runner.Start(RefDataMgr::Instance().Init());
        benchmark::DoNotOptimize(RefFloor::cacheMap.size());
    }
    state.counters["allocs_per_load"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["floors"] = static_cast<double>(RefFloor::cacheMap.size());
    if (RefFloor::cacheMap.size() != 250) state.SkipWithError("the shipped floor table did not load");
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_ParseFloorTable(benchmark::State& state) {
    // Read once before the loop, so the timing holds parsing alone and no file access.
    const std::optional<std::string> text = RefDataText::ReadFile(STACKWORKS_ASSET_DIR, "refdata/floor");
    if (!text) {
        state.SkipWithError("no floor table");
        return;
    }
    for (auto _ : state) {
        ParsedTable table = D2TableMgr::LoadTableByText("floor", *text, 2, 3);
        benchmark::DoNotOptimize(table.size());
    }
    // Gives a throughput in bytes per second: 10 passes over a text of 20,000 bytes count as
    // 200,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_ParseFloorTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
