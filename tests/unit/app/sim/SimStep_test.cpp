// The simulator's step against per-frame play: the same seeded save played for an hour at 60 frames per
// second and at the simulator's step ends with the same gold, pools and levels (within a small tolerance),
// and its timers (a building timer, a boost item, the speed boost) end on the same seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/sim/SimGame.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimRun.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/Send.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

namespace {

struct Outcome {
    double gold = 0.0;
    std::map<int, double> pools;
    std::map<int, int> levels;
    double buildDone = -1.0;  // floor 11 (first floor of factory 2) finished building
    double boostDone = -1.0;  // the x2 boost item stopped counting
    double speedDone = -1.0;  // the speed boost switched off
};

// A save half-way through the first world: floors of factory 1 at assorted levels, factory 2's first
// floor building (a minute, started at the start), a x2 boost item with 1000 s left.
void PrepareSave(engine::MemoryKeyValueStore& store, int64_t start) {
    const int levels[] = {14, 11, 9, 7, 6, 5, 4, 3, 2, 1};
    for (int floor = 1; floor <= 10; ++floor)
        store.SetInt("1_Floor_" + std::to_string(floor), levels[floor - 1]);
    store.SetString("2_Floor_11_StartUnlockTime", std::to_string(start));
    store.SetString("BoostTotalTime_Boost_x2", std::to_string(start + 1000));
    store.SetString("BoostLastTime_Boost_x2", std::to_string(start));
}

Outcome Play(float dt) {
    app::SimSetup setup;
    setup.seed = 7;
    engine::MemoryKeyValueStore store;
    PrepareSave(store, setup.startUtc);
    app::SimGame game(setup, store);
    EXPECT_TRUE(game.started());
    app::SimPlayer player(game, setup.seed);
    Send::SendMsg(SendType::OpenBoost);  // the speed boost, as after its ad

    Outcome out;
    double nextCollect = 60.0;
    while (game.now() < 3600.0) {
        game.Step(dt);
        FactoryMgr& factories = FactoryMgr::Instance();
        if (out.buildDone < 0.0 && factories.GetInfo(2)->GetFloorInfo(11)->Lv() >= 1)
            out.buildDone = game.now();
        if (out.boostDone < 0.0 && BoostMgr::Instance().totalMul == 1.0f) out.boostDone = game.now();
        if (out.speedDone < 0.0 && !factories.boostOpen) out.speedDone = game.now();
        if (game.now() >= nextCollect) {
            player.CollectAll();
            nextCollect += 60.0;
        }
    }
    out.gold = CurrencyMgr::Instance().Gold();
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
        out.pools[id] = factory->Coin();
        for (const auto& [floorID, floor] : factory->floorDic)
            out.levels[floorID] = floor->Lv();
    }
    return out;
}

TEST(SimStep, AnHourAtTheSimulatorsStepEndsWhereAnHourAtSixtyFramesPerSecondDoes) {
    const Outcome frames = Play(1.0f / 60.0f);
    ASSERT_GT(frames.gold, 0.0);
    EXPECT_NEAR(frames.buildDone, 60.0, 1.1);
    EXPECT_NEAR(frames.boostDone, 1000.0, 1.1);
    EXPECT_NEAR(frames.speedDone, 300.0, 0.1);

    const Outcome sim = Play(app::SimRunOptions{}.dt);
    EXPECT_NEAR(sim.gold, frames.gold, frames.gold * 0.01) << "gold after an hour";
    for (const auto& [id, pool] : frames.pools)
        EXPECT_NEAR(sim.pools.at(id), pool, std::max(pool * 0.05, frames.gold * 0.001)) << "pool of " << id;
    EXPECT_EQ(sim.levels, frames.levels);
    EXPECT_NEAR(sim.buildDone, frames.buildDone, 1.0);
    EXPECT_NEAR(sim.boostDone, frames.boostDone, 1.0);
    EXPECT_NEAR(sim.speedDone, frames.speedDone, 0.1);
    std::printf("gold at 60 fps %.6g, at the simulator's step %.6g (%+.3f %%)\n", frames.gold, sim.gold,
                (sim.gold / frames.gold - 1.0) * 100.0);
}

}  // namespace
