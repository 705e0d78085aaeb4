// Latency of the game's steps as one transaction each on the SQLite save, with the keys those steps write:
// a purchase (about five keys), the ten-second save (every pool, the boost stamps, the departure stamp) and
// the quit save (the same, then the checkpoint the quit hands to the checkpoint thread). Targets: a purchase
// p50 <= 40 us and p99 <= 300 us, the ten-second save p99 <= 200 us (closely spaced, and as the game makes
// it, after the checkpoint thread caught up), the quit save <= 2 ms. Also measured, without a target:
// closing the store after the quit save, which finishes the checkpoint and syncs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchDir.h"
#include "Percentiles.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace {

constexpr const char* kBoosts[] = {"Boost_x2",  "Boost_x4",   "Boost_x5",   "Boost_x10",  "Boost_x20",
                                   "Boost_x50", "Boost_x100", "Boost_x500", "Boost_x1000"};

void Purchase(engine::KeyValueStore& store, int i) {
    engine::KeyValueStore::Transaction step(store);
    store.SetString("Gold", std::to_string(1'000'000 - i));
    store.SetString("Diamond", std::to_string(500 + i % 7));
    store.SetInt("1_Floor_" + std::to_string(i % 10 + 1), i % 120);
    store.SetString("1_Floor_2_StartUnlockTime", std::to_string(1'700'000'000 + i));
    store.SetString("ReachFloorAny", std::to_string(i % 250));
    step.Commit();
}

void TenSecondSave(engine::KeyValueStore& store, int i) {
    engine::KeyValueStore::Transaction step(store);
    for (int factory = 1; factory <= 25; ++factory)
        store.SetString("Factory" + std::to_string(factory) + "_Coin", std::to_string(i * factory));
    const std::string stamp = std::to_string(1'700'000'000 + i);
    for (const char* boost : kBoosts)
        store.SetString(std::string("BoostLastTime_") + boost, stamp);
    store.SetString("OfflineDate", stamp);
    step.Commit();
}

// As GameSession::Quit: the quit save, then the checkpoint handed over.
void QuitSave(engine::SqliteKeyValueStore& store, int i) {
    TenSecondSave(store, i);
    store.RequestCheckpoint();
}

engine::SqliteKeyValueStore::OpenResult OpenIn(benchmark::State& state, const BenchDir& dir) {
    engine::SqliteKeyValueStore::OpenResult opened =
        engine::SqliteKeyValueStore::Open(dir.path() / "save.db");
    if (!opened.store) state.SkipWithError(opened.error.c_str());
    return opened;
}

// Runs `step` count times with a spacing between runs and reports the latency quantiles.
void Measure(benchmark::State& state, const char* name, int count, std::chrono::microseconds spacing,
             const std::function<void(engine::SqliteKeyValueStore&, int)>& step) {
    BenchDir dir;
    engine::SqliteKeyValueStore::OpenResult opened = OpenIn(state, dir);
    if (!opened.store) return;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            step(*opened.store, i);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (spacing.count() > 0) std::this_thread::sleep_for(spacing);
        }
    }
    bench::ReportPercentiles(state, name, "runs", micros);
}

void BM_PurchaseTransaction(benchmark::State& state) {
    Measure(state, "purchase, 5 keys in one transaction", 3'000, std::chrono::microseconds(1000),
            [](engine::SqliteKeyValueStore& store, int i) { Purchase(store, i); });
}
BENCHMARK(BM_PurchaseTransaction)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TenSecondSaveTransaction(benchmark::State& state) {
    Measure(state, "ten-second save, 35 keys in one transaction", 1'000, std::chrono::microseconds(2000),
            [](engine::SqliteKeyValueStore& store, int i) { TenSecondSave(store, i); });
}
BENCHMARK(BM_TenSecondSaveTransaction)->Iterations(1)->Unit(benchmark::kMillisecond);

// The ten-second save as the game makes it: long after the last commit, when the checkpoint thread has
// copied the whole journal into the main file. The first commit after that starts the journal over, and
// SQLite syncs the new journal header then, on the committing thread.
void BM_TenSecondSaveAfterCheckpoint(benchmark::State& state) {
    Measure(state, "ten-second save after the checkpoint caught up", 15, std::chrono::milliseconds(1500),
            [](engine::SqliteKeyValueStore& store, int i) { TenSecondSave(store, i); });
}
BENCHMARK(BM_TenSecondSaveAfterCheckpoint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QuitSave(benchmark::State& state) {
    Measure(state, "quit save, one transaction and the checkpoint handed over", 200,
            std::chrono::microseconds(5000),
            [](engine::SqliteKeyValueStore& store, int i) { QuitSave(store, i); });
}
BENCHMARK(BM_QuitSave)->Iterations(1)->Unit(benchmark::kMillisecond);

// The store going away after a quit save: the last checkpoint, its syncs and the close. A session of
// purchases comes first, so the journal holds what a real quit leaves behind.
void BM_CloseAfterQuitSave(benchmark::State& state) {
    constexpr int kRuns = 50;
    std::vector<double> micros;
    micros.reserve(kRuns);
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            BenchDir dir;
            engine::SqliteKeyValueStore::OpenResult opened = OpenIn(state, dir);
            if (!opened.store) return;
            for (int i = 0; i < 100; ++i)
                Purchase(*opened.store, i);
            QuitSave(*opened.store, run);
            const auto start = std::chrono::steady_clock::now();
            opened.store.reset();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    bench::ReportPercentiles(state, "closing the store after the quit save", "runs", micros);
}
BENCHMARK(BM_CloseAfterQuitSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
