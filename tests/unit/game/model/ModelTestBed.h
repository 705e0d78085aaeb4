#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/Singleton.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelFrame.h"
#include "game/model/ModelStartup.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "unit/game/model/DeclaredKeysStore.h"

#ifndef STACKWORKS_ASSET_DIR
#define STACKWORKS_ASSET_DIR STACKWORKS_TEST_DATA_DIR "/../../assets"
#endif

// One message as a test saw it.
struct SeenMsg {
    SendType type;
    MsgArgs args;
};

// Records the messages of the types it listens to, in the order they were sent.
class MsgRecorder {
public:
    template <SendType... Types>
    void Listen() {
        (Send::RegisterMsg(Types, BroadcastCallBack::Of<&MsgRecorder::On<Types>>(this)), ...);
    }
    std::vector<SendType> Types() const {
        std::vector<SendType> types;
        for (const SeenMsg& msg : seen)
            types.push_back(msg.type);
        return types;
    }
    int Count(SendType type) const {
        int n = 0;
        for (const SeenMsg& msg : seen)
            n += msg.type == type ? 1 : 0;
        return n;
    }
    const SeenMsg* Last(SendType type) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->type == type) return &*it;
        }
        return nullptr;
    }

    std::vector<SeenMsg> seen;

private:
    template <SendType T>
    void On(const MsgArgs& args) {
        seen.push_back({T, args});
    }
};

// The economy on the tables these tests were written against (a frozen copy of the design tables, so that
// retuning the shipped ones changes no formula's worked example), an in-memory save, a clock that moves only
// when told and a rule random source that plays back what a test queues. Every test starts from a fresh
// process state.
class ModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!RefFloor::cacheMap.empty()) return;
        RefDataMgr::SetTextSource(nullptr);
        RefDataMgr::SetAssetRoot(STACKWORKS_TEST_DATA_DIR "/model-tables");
        engine::RoutineRunner runner;
        runner.Start(RefDataMgr::Instance().Init());
    }

    void SetUp() override {
        SingletonRegistry::ResetAll();
        InterfaceHooks::Reset();
        engine::Time::Reset();
        LocalSave::SetStore(&declared);
        engine::Clock::Install(&clock);
        engine::Random::InstallRules(&random);
        Analytics::Install(&analytics);
    }
    void TearDown() override {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        InterfaceHooks::Reset();
        Analytics::Install(nullptr);
        engine::Random::InstallRules(nullptr);
        engine::Clock::Install(nullptr);
        LocalSave::SetStore(nullptr);
        engine::Time::Reset();
    }

    void StartModel() { ModelStartup::Init(); }

    // Frames of `dt` seconds in play: the clock moves, then the game's own frame step runs.
    void Run(double seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            Frame(dt);
    }
    void Frame(float dt) {
        engine::Time::BeginFrame(dt);
        clock.AdvanceSeconds(dt);
        ModelFrame::Step(true);
    }

    static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
    static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
    static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetInfo(id); }
    static FloorInfo& Floor(int floorID) {
        const RefFloor* row = RefFloor::cacheMap.Find(floorID);
        return *Factory(row->Factory).GetFloorInfo(floorID);
    }
    // The save key of a floor's level.
    static std::string LevelKey(int floorID) {
        const RefFloor* row = RefFloor::cacheMap.Find(floorID);
        return FloorInfo::LevelKey(row->Factory, floorID);
    }

    // What the game reads and a test seeds; the game's writes reach it through `declared`, which fails a
    // test on a key written without its declaration.
    engine::MemoryKeyValueStore store;
    DeclaredKeysStore declared{store};
    engine::FakeClock clock;
    engine::FakeRandom random;
    AnalyticsRecorder analytics;
};
