// Every game step that changes several stored values writes them in one transaction, so a process killed
// in the middle of a step leaves all of them or none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "unit/game/model/CountingStore.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

using test_support::CountingStore;

// Puts a counting store behind LocalSave, so a test can see whether a step's writes fell inside a
// transaction and how many commits it made.
class AtomicStepsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Comes after the base set-up so that the counting store is the one in use when the model
        // starts.
        LocalSave::SetStore(&counting);
    }
    // Acts as a new process on the same save: the model and singletons are torn down while the
    // store keeps its values. The reset comes before the store is set again, and the model starts
    // last because it reads its state from there.
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        LocalSave::SetStore(&counting);
        StartModel();
    }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    CountingStore counting;
};

TEST_F(AtomicStepsTest, EachStepThatChangesSeveralValuesCommitsThemOnce) {
    struct Case {
        const char* name;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"upgrading a floor", [] { Floor(1).Upgrade(false, false); }},
        {"unlocking the next floor", [] { Floor(2).Upgrade(false, false); }},
        {"collecting a pool",
         [] {
             // Fills the pool within the step, so that collecting has something to move into the
             // wallet.
             Factory(1).AddCoin(500.0);
             Factory(1).CollectCoin();
         }},
        {"collecting every pool",
         [] {
             Factory(1).AddCoin(500.0);
             Factories().TotalCollect();
         }},
        {"hiring a CEO", [] { CEOMgr::Instance().RandomHire(); }},
        {"buying a time warp for diamonds", [] { ShopMgr::Instance().TryUnLockItem(1); }},
        {"signing in", [] { SignMgr::Instance().TrySign(1); }},
        {"the save step", [] { Factories().SaveData(); }},
        {"buying and using a boost", [] { ShopMgr::Instance().TryUnLockItem(4); }},
        {"coming back after an hour", [] { OfflineMgr::Instance().OnPause(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counting.DeleteAll();
        counting.SetString("Gold", "1000000000");
        counting.SetString("Diamond", "1000");
        counting.SetInt(LevelKey(1), 3);
        // A stamp one hour old, 3600 s before the clock's present second, gives the return case
        // time away to pay for.
        counting.SetString("OfflineDate", std::to_string(clock.NowUtcNanos() / 1'000'000'000 - 3600));
        Restart();
        SignMgr::Instance().RefreshList();
        // Starting the model and refreshing the sign-in list may write too, so the counters are
        // cleared just before the step.
        counting.Reset();
        c.step();
        // Guards the case itself: a step that was refused, say for want of money, would write too
        // little to prove anything about grouping.
        EXPECT_GT(counting.writes, 1);
        EXPECT_EQ(counting.loneWrites, 0) << "every write belongs to the step's transaction";
        EXPECT_EQ(counting.commits, 1);
    }
}

TEST_F(AtomicStepsTest, AReturnStoresThePaidShareWithTheStampThatSaysItWasPaid) {
    counting.SetInt(LevelKey(1), 3);
    Restart();
    OfflineMgr::Instance().OnPause(true);
    clock.AdvanceSeconds(2 * 3600);
    OfflineMgr::Instance().OnPause(false);
    const double share = Factory(1).Coin();
    // With no income the share would be 0, and the later checks would pass without showing
    // anything.
    ASSERT_GT(share, 0.0);
    // Killed at once: no save step ran after the return. The next run finds the share and the new stamp.
    EXPECT_EQ(counting.GetString("OfflineDate", ""), std::to_string(Now()));
    Restart();
    // The pool is stored as a whole number, so the restarted run sees the share rounded.
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), std::round(share));
    clock.AdvanceSeconds(1);
    OfflineMgr::Instance().OnPause(false);
    // The first share covers the capped 300 s, so one more second adds about 1/300 of it, or 0.33
    // %, within the 1 % allowed. Paying the share again would roughly double the pool.
    EXPECT_NEAR(Factory(1).Coin(), std::round(share), share * 0.01 + 1.0) << "and it is not paid twice";
}

}  // namespace
