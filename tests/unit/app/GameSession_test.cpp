/*
 * Runs a GameSession headless on in-memory stores and checks its life from construction to
 * destruction. Constructing it installs the save store and the foundation singletons, frames then
 * advance the global clock and update the components in its scene, and losing focus or quitting
 * asks the store for a checkpoint without waiting for it. A probe component and a counting store
 * record those calls. The clock is shared by the whole process, so both tests reset it before they
 * build a session.
 */
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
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

}  // namespace
