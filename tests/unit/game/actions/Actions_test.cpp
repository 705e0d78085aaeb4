/*
 * Checks the game's player actions, such as upgrades, unlocks, hires, purchases and rewards,
 * against a live model whose saves go to a counting store. A table test rebuilds the model for
 * each row, arranges a state, then asks the same action to Check and to Run and compares the
 * answers, the store's counters and the wallet. The tests after it pin exact prices, a build whose
 * timer has run out, and the tips shown for refusals. Model, wallet and store are global state, so
 * the order of resetting, arranging and counting matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/MemoryKeyValueStore.h"
#include "game/actions/ActionResult.h"
#include "game/actions/CeoActions.h"
#include "game/actions/FloorActions.h"
#include "game/actions/RewardActions.h"
#include "game/actions/ShopActions.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/GameRules.h"
#include "unit/game/model/CountingStore.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

using test_support::CountingStore;

using actions::ActionResult;

class ActionsTest : public ModelTest {
protected:
    // The counting store goes in before StartModel, so what the model loads or saves as it starts
    // already goes through it.
    void SetUp() override {
        ModelTest::SetUp();
        LocalSave::SetStore(&counting);
        StartModel();
    }
    // The base class tears down while the counting store is still installed. The store is then
    // detached, because it is a member of this fixture and the global pointer to it would dangle
    // once the test object is gone.
    void TearDown() override {
        ModelTest::TearDown();
        LocalSave::SetStore(nullptr);
    }

    // Floors 1 to 3 built: floor 4, the next on offer, takes a minute to build.
    static void BuildFirstThree() {
        // Upgrade(true, false) builds a floor at once, while Upgrade(false, false) in Building()
        // starts the timer instead.
        for (int id = 1; id <= 3; ++id)
            Floor(id).Upgrade(true, false);
    }
    // Floor 4's building timer running, the price paid.
    static FloorInfo& Building() {
        BuildFirstThree();
        FloorInfo& floor = Floor(4);
        // This overwrites any earlier balance with exactly the price, so a test that needs money
        // of its own must set it after calling Building().
        Wallet().SetGold(floor.GetUnlockCost());
        floor.Upgrade(false, false);
        return floor;
    }
    // This helper and Item() dereference the lookup at once, so the index or id must exist in the
    // model.
    static CEOInfo& Ceo(int index) { return *CEOMgr::Instance().GetInfo(index); }
    static ShopItemInfo& Item(int id) { return *ShopMgr::Instance().GetItemInfo(id); }

    CountingStore counting;
};

// Every action, refused and allowed: Check says why, Run gives the same answer; a refusal writes nothing
// (so it pays nothing) and an allowed action is stored as one transaction.
TEST_F(ActionsTest, CheckSaysWhyAndRunDoesExactlyWhatCheckAllows) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // False asks for Check and true for Run. The table loop calls it once with each, in that
        // order.
        std::function<ActionResult(bool run)> act;
        ActionResult expected;
    };
    // The action is made when the case runs, on that case's model.
    const auto of = [](auto make) {
        // Each call makes a new action, so Run can't lean on anything an earlier Check left in the
        // object. The maker is captured by value because the returned lambda outlives this call.
        return [make](bool run) {
            auto action = make();
            return run ? action.Run() : action.Check();
        };
    };
    // The builders capture ids, not references. The table is filled before the loop resets the
    // singletons, so a floor or CEO looked up here would belong to a model that is gone by the
    // time its row runs.
    const auto floor = [of](int id) { return of([id] { return actions::UpgradeFloor(Floor(id)); }); };
    const auto unlock = [of](int id) { return of([id] { return actions::UnlockFloor(Floor(id)); }); };
    const auto skip = [of](actions::SkipBuild::Pay pay) {
        return of([pay] { return actions::SkipBuild(Floor(4), pay); });
    };
    const auto upgradeCeo = [of](int index) {
        return of([index] { return actions::UpgradeCeo(Ceo(index)); });
    };
    const auto buy = [of](int id) { return of([id] { return actions::BuyShopItem(Item(id)); }); };
    const auto offline = [of](double reward, actions::TakeOffline::Offer offer) {
        return of([reward, offer] { return actions::TakeOffline(reward, offer); });
    };
    using Pay = actions::SkipBuild::Pay;
    using Offer = actions::TakeOffline::Offer;
    const int top = GameRules::kTopFloorLevel;
    // Where a price is known, rows sit on both sides of it: floor 2 unlocks with 4000 gold and is
    // refused with 3999, the boost needs 10 diamonds and fails with 9, and the tripled offer takes
    // 50 but not 49. The comma operator runs the arranging steps left to right, which is why the
    // wallet is set after Building().
    const Case cases[] = {
        {"upgrade, affordable", [] { Floor(1).SetLv(3), Wallet().SetGold(1e6); }, floor(1), ActionResult::Ok},
        {"upgrade, short", [] { Floor(1).SetLv(3), Wallet().SetGold(0); }, floor(1),
         ActionResult::NotEnoughCash},
        {"upgrade at the top level", [top] { Floor(1).SetLv(top), Wallet().SetGold(1e30); }, floor(1),
         ActionResult::AtMaxLevel},
        // The short wallet is told first, even at the cap.
        {"upgrade at the top level, short", [top] { Floor(1).SetLv(top), Wallet().SetGold(0); }, floor(1),
         ActionResult::NotEnoughCash},
        {"upgrade a floor not built", [] { Wallet().SetGold(1e6); }, floor(2), ActionResult::Locked},
        {"unlock, affordable", [] { Floor(1).Upgrade(true, false), Wallet().SetGold(4000); }, unlock(2),
         ActionResult::Ok},
        {"unlock, short", [] { Floor(1).Upgrade(true, false), Wallet().SetGold(3999); }, unlock(2),
         ActionResult::NotEnoughCash},
        {"unlock a built floor", [] { Floor(1).Upgrade(true, false), Wallet().SetGold(1e6); }, unlock(1),
         ActionResult::NothingToDo},
        // Buying again while the timer runs would pay twice.
        {"unlock while building", [] { Building(), Wallet().SetGold(1e9); }, unlock(4), ActionResult::Locked},
        {"skip, no timer", [] { BuildFirstThree(), Wallet().SetDiamond(1000); }, skip(Pay::Diamonds),
         ActionResult::NothingToDo},
        {"skip, short", [] { Building(), Wallet().SetDiamond(0); }, skip(Pay::Diamonds),
         ActionResult::NotEnoughDiamonds},
        {"skip for diamonds", [] { Building(), Wallet().SetDiamond(1000); }, skip(Pay::Diamonds),
         ActionResult::Ok},
        {"skip after an ad", [] { Building(), Wallet().SetDiamond(0); }, skip(Pay::Ad), ActionResult::Ok},
        {"hire, the first is free", [] {}, of([] { return actions::HireCeo(); }), ActionResult::Ok},
        {"hire, short", [] { Ceo(1).SetLv(1), CEOMgr::Instance().SetHireCount(1), Wallet().SetDiamond(19); },
         of([] { return actions::HireCeo(); }), ActionResult::NotEnoughDiamonds},
        {"hire, everyone hired",
         [] {
             for (const auto& ceo : CEOMgr::Instance().infoList)
                 ceo->SetLv(1);
             // Plenty of diamonds, so the refusal comes from there being nobody left to hire and
             // not from a short wallet.
             Wallet().SetDiamond(1e6);
         },
         of([] { return actions::HireCeo(); }), ActionResult::NothingToDo},
        {"upgrade a CEO not hired", [] { Wallet().SetDiamond(1e6); }, upgradeCeo(1), ActionResult::Locked},
        {"upgrade a CEO, short", [] { Ceo(1).SetLv(1), Wallet().SetDiamond(0); }, upgradeCeo(1),
         ActionResult::NotEnoughDiamonds},
        {"upgrade a CEO", [] { Ceo(1).SetLv(1), Wallet().SetDiamond(1e6); }, upgradeCeo(1), ActionResult::Ok},
        {"upgrade a CEO at the top level",
         [] { Ceo(1).SetLv(GameRules::kMaxCeoLevel), Wallet().SetDiamond(1e6); }, upgradeCeo(1),
         ActionResult::AtMaxLevel},
        {"buy a boost", [] { Wallet().SetDiamond(10); }, buy(4), ActionResult::Ok},
        {"buy a boost, short", [] { Wallet().SetDiamond(9); }, buy(4), ActionResult::NotEnoughDiamonds},
        {"buy a task's item", [] { Wallet().SetDiamond(1e6); }, buy(8), ActionResult::Locked},
        {"collect an empty pool", [] {}, of([] { return actions::Collect(Factory(1)); }),
         ActionResult::NothingToDo},
        {"collect", [] { Factory(1).SetCoin(120.0); }, of([] { return actions::Collect(Factory(1)); }),
         ActionResult::Ok},
        {"claim an unfinished mission", [] {},
         of([] { return actions::ClaimMission(*MissionMgr::Instance().curMissionList[0]); }),
         ActionResult::Locked},
        {"sign in, day one", [] {}, of([] { return actions::ClaimSignIn(1); }), ActionResult::Ok},
        {"sign in, a later day", [] {}, of([] { return actions::ClaimSignIn(2); }), ActionResult::Locked},
        {"sign in, a day there is not", [] {}, of([] { return actions::ClaimSignIn(99); }),
         ActionResult::NothingToDo},
        {"spin a segment", [] {}, of([] { return actions::Spin(2); }), ActionResult::Ok},
        {"spin a segment there is not", [] {}, of([] { return actions::Spin(99); }),
         ActionResult::NothingToDo},
        {"offline, doubled", [] {}, offline(500.0, Offer::Doubled), ActionResult::Ok},
        {"offline, tripled", [] { Wallet().SetDiamond(50); }, offline(500.0, Offer::TripledForDiamonds),
         ActionResult::Ok},
        {"offline, tripled, short", [] { Wallet().SetDiamond(49); },
         offline(500.0, Offer::TripledForDiamonds), ActionResult::NotEnoughDiamonds},
        {"the bubble's cash", [] {},
         of([] { return actions::TakeFlyReward(actions::TakeFlyReward::Reward::Cash, 300.0); }),
         ActionResult::Ok},
        {"the bubble's cash, none", [] {},
         of([] { return actions::TakeFlyReward(actions::TakeFlyReward::Reward::Cash, 0.0); }),
         ActionResult::NothingToDo},
        {"offline, nothing earned", [] { Wallet().SetDiamond(50); }, offline(0.0, Offer::TripledForDiamonds),
         ActionResult::NothingToDo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a new game. The store is wiped before StartModel, or the new model
        // would load what the previous row saved.
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        counting.DeleteAll();
        StartModel();
        c.arrange();
        // Arranging changes the model and may write to the store itself, so the counters are
        // cleared only now. From here on they count the action alone.
        counting.Reset();
        EXPECT_EQ(c.act(false), c.expected);
        EXPECT_EQ(counting.writes, 0) << "a check changes nothing";
        // Taken between Check and Run, for the refusal branch to compare with.
        const double gold = Wallet().Gold();
        const double diamonds = Wallet().Diamond();
        EXPECT_EQ(c.act(true), c.expected);
        if (c.expected == ActionResult::Ok) {
            EXPECT_GT(counting.writes, 0);
            // Payment and gain must land in the same commit. An action that stored them separately
            // would show 2 commits here.
            EXPECT_EQ(counting.commits, 1) << "one game step";
            EXPECT_EQ(counting.loneWrites, 0);
        } else {
            EXPECT_EQ(counting.writes, 0) << "a refused action stores nothing";
            // The wallet is compared as well as the write count, since a balance could change in
            // memory without being stored.
            EXPECT_EQ(Wallet().Gold(), gold);
            EXPECT_EQ(Wallet().Diamond(), diamonds);
        }
    }
}

TEST_F(ActionsTest, RunPaysWhatTheModelChargesAndNothingMore) {
    Floor(1).SetLv(3);
    // Read before Run, because the cost belongs to the current level and the floor is at level 4
    // afterwards. With price + 7 in the wallet, exactly 7 must remain.
    const double price = Floor(1).GetUpgradeCost();
    Wallet().SetGold(price + 7.0);
    ASSERT_EQ(actions::UpgradeFloor(Floor(1)).Run(), ActionResult::Ok);
    EXPECT_EQ(Floor(1).Lv(), 4);
    EXPECT_EQ(Wallet().Gold(), 7.0);

    Wallet().SetDiamond(60.0);
    ASSERT_EQ(actions::TakeOffline(500.0, actions::TakeOffline::Offer::TripledForDiamonds).Run(),
              ActionResult::Ok);
    // The tripled offer costs 50 diamonds, so 60 leaves 10. It pays 3 x 500 = 1500 gold on top of
    // the 7 left from the upgrade.
    EXPECT_EQ(Wallet().Diamond(), 10.0);
    EXPECT_EQ(Wallet().Gold(), 7.0 + 1500.0);
}

TEST_F(ActionsTest, ABuildWhoseTimerRanOutCostsNoDiamondsToFinish) {
    FloorInfo& floor = Building();
    Wallet().SetDiamond(1000.0);
    // One second past floor 4's one-minute build, so no timer is left to skip.
    clock.AdvanceSeconds(61.0);
    EXPECT_EQ(actions::SkipBuild(floor, actions::SkipBuild::Pay::Diamonds).Run(), ActionResult::NothingToDo);
    EXPECT_EQ(Wallet().Diamond(), 1000.0);
    // The wallet is refilled so that a lack of cash can't be what refuses the unlock. While the
    // timer ran, the same unlock was answered with Locked.
    Wallet().SetGold(floor.GetUnlockCost());
    EXPECT_EQ(actions::UnlockFloor(floor).Run(), ActionResult::Ok) << "the final unlock is open";
    EXPECT_EQ(floor.Lv(), 1);
}

TEST_F(ActionsTest, OnlyShortfallsAndTheCapAreToldAndEachByItsOwnTip) {
    struct Case {
        ActionResult result;
        const char* tip;
    };
    // An empty tip marks a result the player is not told about. Four of the seven have a tip, an
    // ad that isn't ready among them.
    const Case cases[] = {
        {ActionResult::Ok, ""},
        {ActionResult::NotEnoughCash, "Not much cash"},
        {ActionResult::NotEnoughDiamonds, "Not much diamonds"},
        {ActionResult::AtMaxLevel, "Achieve max level"},
        {ActionResult::Locked, ""},
        {ActionResult::NothingToDo, ""},
        {ActionResult::AdNotReady, "No ad yet, try again in a moment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.result));
        // Recorded tips pile up across calls, so they are cleared for each result before the size
        // is checked.
        InterfaceHooks::ClearRecorded();
        EXPECT_EQ(actions::RefusalTip(c.result), c.tip);
        // TellPlayer must return true exactly when there is a tip to show, which the first
        // character of the expected text decides.
        EXPECT_EQ(actions::TellPlayer(c.result), *c.tip != '\0');
        const auto& tips = InterfaceHooks::Recorded();
        if (*c.tip == '\0') {
            EXPECT_TRUE(tips.empty());
        } else {
            // An ASSERT, because reading tips[0] from an empty list would be undefined behaviour.
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].text, c.tip);
        }
    }
    Wallet().SetGold(0.0);
    Floor(1).SetLv(3);
    // Cleared after the setup, so the single tip expected below can only come from RunOrTell,
    // which must both show it and hand back the refusal.
    InterfaceHooks::ClearRecorded();
    EXPECT_EQ(actions::RunOrTell(actions::UpgradeFloor(Floor(1))), ActionResult::NotEnoughCash);
    ASSERT_EQ(InterfaceHooks::Recorded().size(), 1u);
    EXPECT_EQ(InterfaceHooks::Recorded()[0].text, "Not much cash");
}

}  // namespace
