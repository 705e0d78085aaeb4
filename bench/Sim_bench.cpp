// The balance simulator's speed: simulated seconds per wall second for the active player, over the first
// hour of a new game (buying all the time) and over an hour of the finished game (every floor of all five
// worlds at level 25, the last world in play), which is most of a simulated week. The target: a week of
// the active player in at most 60 s, 10,080 simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/sim/SimRun.h"
#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"

namespace {

void RunHour(benchmark::State& state, bool finished) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        engine::MemoryKeyValueStore store;
        if (finished) {
            for (int floor = 1; floor <= 250; ++floor)
                store.SetInt(std::to_string((floor - 1) / 10 + 1) + "_Floor_" + std::to_string(floor), 25);
            store.SetInt("CurWorldID", 105);
            store.SetInt("CurFactoryID", 25);
        }
        app::SimRunOptions options;
        options.seconds = 3600.0;
        const auto start = std::chrono::steady_clock::now();
        const app::SimResult result = app::RunSimulation(options, store);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += result.simulated;
        benchmark::DoNotOptimize(result.samples.size());
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["week_wall_s"] = 7.0 * 86400.0 / (simulated / wall);
}

void BM_SimActiveFirstHour(benchmark::State& state) {
    RunHour(state, false);
}
BENCHMARK(BM_SimActiveFirstHour)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SimActiveFinishedGameHour(benchmark::State& state) {
    RunHour(state, true);
}
BENCHMARK(BM_SimActiveFinishedGameHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
