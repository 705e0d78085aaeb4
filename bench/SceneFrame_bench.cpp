// The whole headless game frame with the factory on screen: the first scene, the model, ten floors at the
// top level with full belts and every tap step running, 200 products settled on the pile, finished products
// rolling down the chute, the overlays, tweens and physics. Also one physics step of that scene alone.
// Reports heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "Tower.h"
#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Pile items still awake: a settled pile sleeps.
int AwakePile(const FactoryView& view) {
    int awake = 0;
    for (const EndProductView* item : view.endProductViewsList) {
        if (item->m_rig && !item->m_rig->IsSleeping()) ++awake;
    }
    return awake;
}

// A played game: ten floors of the first factory at level 25 and a pool worth the full pile.
struct PlayedGame {
    engine::MemoryKeyValueStore store;
    std::unique_ptr<app::GameSession> session;

    PlayedGame() {
        bench::SeedTower(store);
        app::SessionOptions options;
        options.firstScene = "Scene/Main";
        session = std::make_unique<app::GameSession>(store, options);
        for (int i = 0; i < 4 * 60; ++i)  // through loading into play
            session->Step(kDt);
        bench::BuildTower();
        // Belts fill, the chute carries products and the pile settles.
        for (int i = 0; i < 20 * 60; ++i)
            session->Step(kDt);
    }
};

PlayedGame& Game() {
    static PlayedGame game;
    return game;
}

void BM_SceneFullFrame(benchmark::State& state) {
    PlayedGame& game = Game();
    const long long before = bench::g_allocations.load();
    // Most frames allocate nothing; the ten-second save, analytics events and the reward bubble's flights
    // do, now and then: counted apart from the average.
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const long long start = bench::g_allocations.load(std::memory_order_relaxed);
        game.session->Step(kDt);
        allocatingFrames += bench::g_allocations.load(std::memory_order_relaxed) != start ? 1 : 0;
    }
    const long long allocations = bench::g_allocations.load() - before;
    const FactoryView& view = *FactoryCtrl::Instance().CurView();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / frames);
    state.counters["pile"] = static_cast<double>(view.endProductViewsList.size());
    state.counters["rolling"] = static_cast<double>(view.finishList.size());
    state.counters["awake_pile"] = static_cast<double>(AwakePile(view));
}
BENCHMARK(BM_SceneFullFrame)->Unit(benchmark::kMicrosecond);
// A fixed number of frames, to count instructions with a tool that slows the program down (callgrind):
// --benchmark_filter=Counted.
BENCHMARK(BM_SceneFullFrame)
    ->Name("BM_SceneFullFrameCounted")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_ScenePhysicsStep(benchmark::State& state) {
    PlayedGame& game = Game();
    engine::PhysicsWorld& world = *engine::PhysicsWorld::For(game.session->scene());
    for (auto _ : state)
        world.Advance(engine::PhysicsWorld::kFixedStep);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_ScenePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
