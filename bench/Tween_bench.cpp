// Stepping many running tweens, and starting one, with the heap allocations each makes.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/motion/Tweens.h"

namespace {

using engine::GameObject;
using engine::Tweens;

// One frame of `range(0)` move tweens on as many objects (a factory's products, a reward spray).
void BM_StepRunningMoveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(&scene.CreateObject("o"));
    for (GameObject* o : objects)
        Tweens::Move(o->transform(), {1, 2, 3}, 1e9f).SetLoops(-1, engine::LoopType::Yoyo);
    const long long before = bench::g_allocations.load();
    for (auto _ : state)
        Tweens::Runner().Step(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
    Tweens::Runner().Clear();
}
BENCHMARK(BM_StepRunningMoveTweens)->Arg(100)->Arg(1000);

// Start a scale tween with a completion callback, step it once and kill it (the product spawn pattern).
void BM_StartStepAndKillScaleTween(benchmark::State& state) {
    engine::Scene scene;
    GameObject& object = scene.CreateObject("product");
    int completed = 0;
    // The object's tween link is made by its first tween, before measuring.
    Tweens::Scale(object.transform(), 1.0f, 0.0f);
    Tweens::Runner().Step(0.0f, 0.0f);
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        engine::TweenHandle h =
            Tweens::Scale(object.transform(), 0.7f, 0.2f).OnComplete([&] { ++completed; });
        Tweens::Runner().Step(1.0f / 60.0f, 1.0f / 60.0f);
        h.Kill();
    }
    state.counters["allocs_per_tween"] = benchmark::Counter(
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(completed);
    Tweens::Runner().Clear();
}
BENCHMARK(BM_StartStepAndKillScaleTween);

}  // namespace

BENCHMARK_MAIN();
