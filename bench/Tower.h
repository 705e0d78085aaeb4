#pragma once

#include "engine/data/KeyValueStore.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"

// The busiest factory the benchmarks play: ten floors of the first factory at level 25, every tap step
// running for good, and a pool worth the full pile.
namespace bench {

constexpr int kTowerFloors = 10;
constexpr int kTowerLevel = 25;

// Writes the tower's floor levels into a save before the game starts on it.
inline void SeedTower(engine::KeyValueStore& store) {
    for (int id = 1; id <= kTowerFloors; ++id)
        store.SetInt(FloorInfo::LevelKey(1, id), kTowerLevel);
}

// Every tap step of the floor, kept running.
inline void RunEveryTapStep(FloorInfo& floor) {
    for (int i = 0; i < FactoryMgr::accStepCount; ++i)
        floor.Acc();
    for (ProduceAcc& acc : floor.accList)
        acc.maxTime = 1e9f;
}

// Once the game plays the seeded save: every tap step on each floor, and the pool that fills the pile.
inline void BuildTower() {
    FactoryInfo& factory = *FactoryMgr::Instance().CurFactory();
    for (const auto& [id, floor] : factory.floorDic)
        RunEveryTapStep(*floor);
    factory.SetCoin(factory.secondIncome * 1000.0);
    FactoryCtrl::Instance().CurView()->RefreshCoin(true);
}

}  // namespace bench
