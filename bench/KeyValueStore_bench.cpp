// Latency of single sets on the SQLite save: each set commits, so the tail (a commit that waits for a
// checkpoint's sync) matters more than the mean.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchDir.h"
#include "Percentiles.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace {

// Sets one int key with a spacing between sets (0: back to back) and reports the latency quantiles.
void MeasureSets(benchmark::State& state, const char* name, int count, std::chrono::microseconds spacing) {
    BenchDir dir;
    engine::SqliteKeyValueStore::OpenResult opened =
        engine::SqliteKeyValueStore::Open(dir.path() / "save.db");
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            opened.store->SetInt("Gold", i);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (spacing.count() > 0) std::this_thread::sleep_for(spacing);
        }
    }
    bench::ReportPercentiles(state, name, "sets", micros);
}

// 100,000 sets in a row: the checkpoint thread runs flat out beside them.
void BM_SqliteSetIntInARow(benchmark::State& state) {
    MeasureSets(state, "SQLite SetInt, 100000 in a row", 100'000, std::chrono::microseconds(0));
}
BENCHMARK(BM_SqliteSetIntInARow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's pattern: a few sets a frame, with idle time in which background checkpoints finish and the
// WAL starts over.
void BM_SqliteSetIntSpacedOut(benchmark::State& state) {
    MeasureSets(state, "SQLite SetInt, 3000 spaced 1 ms apart", 3'000, std::chrono::microseconds(1000));
}
BENCHMARK(BM_SqliteSetIntSpacedOut)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
