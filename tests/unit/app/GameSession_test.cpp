#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/boot/BootProbe.h"
#include "game/boot/Launch.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/TimeDelayCtrl.h"

namespace {

struct QuitCounter : engine::Component {
    int* quits;
    int* updates;
    QuitCounter(int* q, int* u) : quits(q), updates(u) {}
    void Update() override { ++*updates; }
    void OnApplicationQuit() override { ++*quits; }
};

class CountingStore : public engine::MemoryKeyValueStore {
public:
    int requests = 0;
    int waits = 0;  // a checkpoint on the calling thread, which focus loss and quit must not ask for
    void RequestCheckpoint() override { ++requests; }
    void Checkpoint() override { ++waits; }
};

TEST(GameSession, RunsTheFramesThenForwardsQuitOnceAndWritesTheSaveOut) {
    engine::Time::Reset();
    CountingStore store;
    int quits = 0, updates = 0;
    {
        app::GameSession session(store);
        EXPECT_EQ(LocalSave::Store(), &store);
        EXPECT_TRUE(CoDelegator::HasInstance());
        EXPECT_TRUE(TimeDelayCtrl::HasInstance());
        session.scene().CreateObject("probe").AddComponent<QuitCounter>(&quits, &updates);
        session.RunHeadless(10, 0.016f, nullptr);
        EXPECT_EQ(updates, 10);
        EXPECT_EQ(engine::Time::frameCount(), 10);
        session.Focus(false);
        EXPECT_EQ(store.requests, 1);
        session.Quit();
        session.Quit();
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(store.requests, 2);
        EXPECT_EQ(store.waits, 0);
    }
    // The destructor must not forward the quit again after the explicit one, and it must detach
    // the store, which is a local of this test.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(LocalSave::Store(), nullptr);
    SingletonRegistry::ResetAll();
}

TEST(GameSession, StopsEarlyWhenAskedTo) {
    engine::Time::Reset();
    engine::MemoryKeyValueStore store;
    app::GameSession session(store);
    int polls = 0;
    // The predicate is polled before a frame: five polls return false and let five frames run, the
    // sixth ends the loop. A count of -1 sets no limit.
    session.RunHeadless(-1, 0.016f, [&] { return ++polls > 5; });
    EXPECT_EQ(engine::Time::frameCount(), 5);
}

// A session without a first scene makes the routine runner on its own object before anything else. A
// start-up behaviour added after it must stay for the whole run: its focus and quit handlers are what save
// the game and reckon the time away.
TEST(GameSession, AStartUpBehaviourAddedAfterTheRoutineRunnerKeepsHandlingFocusChanges) {
    engine::Time::Reset();
    engine::MemoryKeyValueStore store;
    BootProbe probe;
    ScopedBootProbe installed(probe);
    {
        app::GameSession session(store);
        CoDelegator& runner = CoDelegator::Instance();
        engine::GameObject& object = session.scene().CreateObject("Launch");
        Launch& launch = object.AddComponent<Launch>();
        launch.SetEnabled(false);                 // its start-up routine needs the windows
        session.RunHeadless(3, 0.016f, nullptr);  // the end of a frame is where a deferred destroy lands
        ASSERT_TRUE(Launch::HasInstance());
        EXPECT_EQ(&Launch::Instance(), &launch);
        EXPECT_EQ(session.scene().Find("Launch"), &object);
        EXPECT_EQ(&CoDelegator::Instance(), &runner) << "routines already running keep their runner";

        session.Focus(false);
        EXPECT_EQ(probe.saves, 1) << "focus loss reached the start-up behaviour";
        session.Quit();
        EXPECT_EQ(probe.saves, 2);
    }
    SingletonRegistry::ResetAll();
}

}  // namespace
