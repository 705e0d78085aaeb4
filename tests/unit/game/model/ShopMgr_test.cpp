/*
 * Buys, delivers and selects shop items and checks the effect on wallet, save, messages and tips.
 * Cases use the shipped shop table or replace it through ScopedRows before StartModel, so that the
 * shop is built from their rows. A purchase starts at TryUnLockItem on the item, which sends a
 * message of the same name when the condition is met; task items are delivered by a TaskComplete
 * message instead. Restart keeps the store, so a looped case empties it first to begin from
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefShop.h"
#include "unit/game/model/ModelTestBed.h"
#include "unit/game/model/ScopedRows.h"

namespace {

using ShopRows = ScopedRows<RefShop, &RefShop::ItemId>;

// The meaning of param depends on the unlock type: a diamond price, an amount of cash to hold or a
// task id. For a time warp, value is the number of seconds of income; for a boost, it is the index
// of the boost row.
RefShop Row(int id, UnLockType unlock, ItemType type, int param, int value, std::string desc = "") {
    RefShop row;
    row.ItemId = id;
    row.UnLockType = unlock;
    row.ItemType = type;
    row.Param = param;
    row.Value = value;
    row.Desc = std::move(desc);
    return row;
}

// A kind of item the shop has no payload for: a permanent item.
constexpr ItemType kPermanent = static_cast<ItemType>(5);

// Keeps the order of the list, so that a comparison also checks the sorting.
std::vector<int> Ids(const std::vector<ShopItemInfo*>& items) {
    std::vector<int> ids;
    for (const ShopItemInfo* item : items)
        ids.push_back(item->refShop.ItemId);
    return ids;
}

class ShopTest : public ModelTest {
protected:
    static ShopMgr& Shop() { return ShopMgr::Instance(); }
    static ShopItemInfo& Item(int id) { return *Shop().GetItemInfo(id); }
    // Searches from the newest call backwards, because other interface calls may follow a tip.
    // Gives an empty string when there was none.
    static std::string LastTip() {
        const auto& calls = InterfaceHooks::Recorded();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->kind == InterfaceHooks::Kind::Tip) return it->text;
        }
        return "";
    }
    // Also drops the recorded interface calls, so LastTip cannot return a tip from before the
    // restart. The store is kept.
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        InterfaceHooks::Reset();
        StartModel();
    }
    // Lives as long as the fixture, so its recorded messages survive a Restart and looped cases
    // clear them themselves.
    MsgRecorder bus;
};

TEST_F(ShopTest, ATimeWarpPaysItsSecondsOfIncomeAsEarnedCashForItsDiamondPrice) {
    struct Case {
        double income;
        double cash;
        const char* tip;
    };
    // Item 1: 20 diamonds for 3600 seconds of income.
    const Case cases[] = {
        {10.0, 36000.0, "Get 36K Cash!"}, {0.0, 0.0, "Get 0 Cash!"}, {2.5, 9000.0, "Get 9K Cash!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        store.DeleteAll();
        Restart();
        Factories().secondIncome = c.income;
        Wallet().SetDiamond(50);
        // Cleared and registered after the set-up, so that only messages from the purchases are
        // looked at.
        bus.seen.clear();
        bus.Listen<SendType::MissionValueAdd, SendType::UnLockItemSuccess>();

        ASSERT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);
        EXPECT_EQ(Wallet().Gold(), c.cash);
        EXPECT_EQ(Wallet().Diamond(), 30.0);
        EXPECT_EQ(LastTip(), c.tip);
        const SeenMsg* earn = bus.Last(SendType::MissionValueAdd);
        // Without income the purchase still succeeds and costs its 20 diamonds, but earning
        // nothing sends no Earn message.
        if (c.cash > 0.0) {
            ASSERT_NE(earn, nullptr);
            EXPECT_EQ(earn->args.Get<MissionType>(0), MissionType::Earn);
            EXPECT_EQ(earn->args.Get<double>(1), c.cash);
        } else {
            EXPECT_EQ(earn, nullptr);
        }
        ASSERT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);
        // The message carries the state after the purchase. Lock means the item can be bought
        // again.
        EXPECT_EQ(bus.Last(SendType::UnLockItemSuccess)->args.Get<ShopItemState>(0), ShopItemState::Lock);

        // A consumable stays on sale: the second purchase pays again.
        EXPECT_EQ(Item(1).itemState, ShopItemState::Lock);
        ASSERT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);
        EXPECT_EQ(Wallet().Gold(), 2 * c.cash);
        EXPECT_EQ(Wallet().Diamond(), 10.0);
        // A consumable leaves no unlock mark in the save, otherwise it would count as owned after
        // a restart.
        EXPECT_FALSE(store.HasKey("UnLockItemId1"));
    }
}

TEST_F(ShopTest, ADiamondPriceIsMetByExactlyThePriceAndRefusedBelowIt) {
    struct Case {
        double diamonds;
        UnLockItemResult result;
        double diamondsAfter;
        double goldAfter;
    };
    // At 20 diamonds the price is met exactly and the balance drops to 0. At 19 nothing moves.
    const Case cases[] = {{20.0, UnLockItemResult::Success, 0.0, 36000.0},
                          {19.0, UnLockItemResult::Fail, 19.0, 0.0},
                          {0.0, UnLockItemResult::Fail, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        store.DeleteAll();
        Restart();
        Factories().secondIncome = 10.0;
        Wallet().SetDiamond(c.diamonds);
        bus.seen.clear();
        bus.Listen<SendType::TryUnLockItem>();
        EXPECT_EQ(Item(1).TryUnLockItem(), c.result);
        // The item checks its condition before it sends the request, so a refused purchase never
        // reaches the bus.
        EXPECT_EQ(bus.Count(SendType::TryUnLockItem), c.result == UnLockItemResult::Success ? 1 : 0);
        EXPECT_EQ(Wallet().Diamond(), c.diamondsAfter);
        EXPECT_EQ(Wallet().Gold(), c.goldAfter);
    }
}

TEST_F(ShopTest, ARequestThatCannotBeMetIsLoggedAndChangesNothing) {
    StartModel();
    Factories().secondIncome = 10.0;
    Wallet().SetDiamond(19);
    // Registered after the diamonds are set, so a change message from the set-up itself cannot
    // spoil the check for silence.
    bus.Listen<SendType::UnLockItemSuccess, SendType::GoldChange, SendType::DiamondChange>();
    struct Case {
        int itemId;
        const char* log;
    };
    const Case cases[] = {{1, "Condition is Fail:1"}, {999, "iteminfo is null:999"}};
    for (const Case& c : cases) {
        // The receiver checks each request again and does not rely on the sender: it looks up the
        // item first, then tests the condition. An unknown id and an unaffordable item have
        // different log texts.
        SCOPED_TRACE(c.itemId);
        engine::LogCapture capture;
        // Straight on the bus, as a window that skipped its own check would ask.
        Send::SendMsg(SendType::TryUnLockItem, int32_t{c.itemId});
        EXPECT_TRUE(capture.Contains(c.log));
    }
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(Wallet().Diamond(), 19.0);
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 0);
}

TEST_F(ShopTest, ACashConditionIsOnlyLookedAtNeverPaid) {
    // Param 1000 is the cash that must be held, and Value 60 is the seconds of income the item
    // pays.
    ShopRows rows({Row(50, UnLockType::Gold, ItemType::TimeWarp, 1000, 60, "Hold {0} cash")});
    StartModel();
    Factories().secondIncome = 5.0;
    ShopItemInfo& item = Item(50);
    Wallet().SetGold(999);
    EXPECT_FALSE(item.CanUnLock());
    EXPECT_EQ(item.TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_EQ(Wallet().Gold(), 999.0);

    Wallet().SetGold(1000);
    EXPECT_EQ(item.TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(Wallet().Gold(), 1300.0);  // the 1000 held are kept, 60 s of income added
    EXPECT_EQ(Wallet().Diamond(), 0.0);
}

TEST_F(ShopTest, ACompletedTaskDeliversEveryItemNamingItOncePerMessage) {
    // The amounts show which rows were delivered: tasks 7 give 100 + 10 = 110, while row 3 would
    // add 1000 and row 2 would add 10000.
    ShopRows rows({Row(1, UnLockType::Task, ItemType::TimeWarp, 7, 100),
                   Row(2, UnLockType::Diamond, ItemType::TimeWarp, 7, 10000),  // Param 7 is a price here
                   Row(3, UnLockType::Task, ItemType::TimeWarp, 8, 1000),
                   Row(4, UnLockType::Task, ItemType::TimeWarp, 7, 10)});
    StartModel();
    Factories().secondIncome = 1.0;
    bus.Listen<SendType::UnLockItemSuccess>();

    Send::SendMsg(SendType::TaskComplete, int32_t{7});
    EXPECT_EQ(Wallet().Gold(), 110.0);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 2);
    EXPECT_EQ(Wallet().Diamond(), 0.0);  // a task item costs nothing

    // Deliveries are not remembered, so the same task pays its 110 again. Task 9 is named by no
    // row and changes nothing.
    Send::SendMsg(SendType::TaskComplete, int32_t{7});
    EXPECT_EQ(Wallet().Gold(), 220.0);
    Send::SendMsg(SendType::TaskComplete, int32_t{9});
    EXPECT_EQ(Wallet().Gold(), 220.0);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 4);
}

TEST_F(ShopTest, ItemsAreListedByKindInTableOrder) {
    StartModel();
    EXPECT_EQ(Ids(Shop().GetTypeList(ItemType::TimeWarp)), (std::vector<int>{1, 2, 3, 8, 10}));
    EXPECT_EQ(Ids(Shop().GetTypeList(ItemType::Boost)), (std::vector<int>{4, 5, 6, 7, 9, 11}));
    // The lookup by id is separate from the lists by kind and has to find the same table row.
    EXPECT_EQ(Shop().GetItemInfo(9)->refShop.Value, 4);
}

TEST_F(ShopTest, AKindWithoutRowsGivesAnEmptyList) {
    // This row replaces the whole shipped table, so id 2 is unknown here. A missing kind gives an
    // empty list, a missing id a null pointer.
    ShopRows rows({Row(1, UnLockType::Diamond, ItemType::TimeWarp, 20, 3600)});
    StartModel();
    EXPECT_EQ(Shop().itemInfoDic.size(), 1u);
    EXPECT_TRUE(Shop().GetTypeList(ItemType::Boost).empty());
    EXPECT_TRUE(Shop().GetTypeList(kPermanent).empty());
    EXPECT_EQ(Shop().GetItemInfo(2), nullptr);
}

TEST_F(ShopTest, DescriptionsAndProgressTextsFollowTheUnlockType) {
    struct Case {
        RefShop row;
        double gold;
        int signDays;  // the counter of the shipped task 1, which needs 3
        const char* desc;
        const char* progress;
        const char* log;  // "" when nothing must be logged
    };
    // The placeholder takes Param for a cash condition, but the task's target for a task: Param 1
    // names the task, and the text shows its 3 days. The free item keeps its {0} as it is.
    // Progress is red below the target and green from the target on, and it is not clipped, so 5
    // of 3 stays 5.
    const Case cases[] = {
        {Row(60, UnLockType::None, kPermanent, 0, 0, "A free {0} hat"), 0, 0, "A free {0} hat", "", ""},
        {Row(61, UnLockType::Gold, ItemType::TimeWarp, 500, 0, "Hold {0} cash"), 499.5, 0, "Hold 500 cash",
         "<color=#FF0000>499.5</color>/500", ""},
        {Row(61, UnLockType::Gold, ItemType::TimeWarp, 500, 0, "Hold {0} cash"), 500, 0, "Hold 500 cash",
         "<color=#00FF00>500</color>/500", ""},
        {Row(62, UnLockType::Task, ItemType::Boost, 1, 4, "Sign in {0} days"), 0, 2, "Sign in 3 days",
         "<color=#FF0000>2</color>/3", ""},
        {Row(62, UnLockType::Task, ItemType::Boost, 1, 4, "Sign in {0} days"), 0, 5, "Sign in 3 days",
         "<color=#00FF00>5</color>/3", ""},
        {Row(63, UnLockType::Task, ItemType::Boost, 99, 4, "Sign in {0} days"), 0, 0, "", "",
         "taskinfo is null:99"},
        {Row(64, UnLockType::Diamond, ItemType::Boost, 10, 1, "x2"), 0, 0, "", "", "not define type:Diamond"},
        {Row(65, static_cast<UnLockType>(9), ItemType::Boost, 10, 1, "x2"), 0, 0, "", "",
         "not define type:9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.ItemId);
        store.DeleteAll();
        // Stored before Restart, so that the new run starts with this counter.
        store.SetInt("SignInDay", c.signDays);
        Restart();
        Wallet().SetGold(c.gold);
        // Built straight from the case's row, so the row does not have to be in the shop table.
        const ShopItemInfo item(c.row, ShopMgr::Instance());
        // Opened after the restart and the construction, so only errors from the two text calls
        // are counted.
        engine::LogCapture capture;
        EXPECT_EQ(item.GetDesc(), c.desc);
        EXPECT_EQ(item.GetProgress(), c.progress);
        // Where an error is expected, both texts are empty as well: an unknown task or an unlock
        // type without texts gives no partial string.
        if (*c.log) {
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.log));
        } else {
            EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
        }
    }
}

TEST_F(ShopTest, APermanentItemIsUnlockedOnceThenCanBeSelected) {
    ShopRows rows({Row(60, UnLockType::None, kPermanent, 0, 0, "Golden hat")});
    StartModel();
    bus.Listen<SendType::UnLockItemSuccess, SendType::UseItemChange>();
    EXPECT_EQ(Item(60).itemState, ShopItemState::Lock);
    EXPECT_EQ(Ids(Shop().GetTypeList(kPermanent)), std::vector<int>{60});

    EXPECT_EQ(Item(60).TryUnLockItem(), UnLockItemResult::Success);
    // Unlike a consumable, this kind is marked in the save, and that is what takes it from Lock to
    // CanUse.
    EXPECT_EQ(store.GetInt("UnLockItemId60", 0), 1);
    EXPECT_EQ(Item(60).itemState, ShopItemState::CanUse);
    ASSERT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);
    EXPECT_EQ(bus.Last(SendType::UnLockItemSuccess)->args.Get<ShopItemState>(0), ShopItemState::CanUse);
    // A second try is answered with its own result and sends no further success message.
    EXPECT_EQ(Item(60).TryUnLockItem(), UnLockItemResult::Unlocked);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);

    Shop().SetUseItemId(60);
    EXPECT_EQ(store.GetInt("UseItemID", 0), 60);
    EXPECT_EQ(Item(60).itemState, ShopItemState::InUse);
    ASSERT_EQ(bus.Count(SendType::UseItemChange), 1);
    EXPECT_EQ(bus.Last(SendType::UseItemChange)->args.Get<int32_t>(0), 60);

    // The store still holds the unlock mark and the selected id, and together they bring the item
    // back as InUse.
    Restart();
    EXPECT_EQ(Item(60).itemState, ShopItemState::InUse);
    // No item has id 0, so this clears the selection. Item 60 stays unlocked and falls back to
    // CanUse, not to Lock.
    Shop().SetUseItemId(0);
    EXPECT_EQ(Item(60).itemState, ShopItemState::CanUse);
}

TEST_F(ShopTest, ABoostItemIsPaidInDiamondsAndNamedInTheTip) {
    StartModel();
    Wallet().SetDiamond(50);
    bus.Listen<SendType::UnLockItemSuccess, SendType::GoldChange>();
    // Item 6: 50 diamonds for the x10 boost row (index 4).
    EXPECT_EQ(Item(6).TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    EXPECT_EQ(LastTip(), "Get x10 Boost!");
    // A boost pays no cash, so the gold balance must not even report a change.
    EXPECT_EQ(bus.Count(SendType::GoldChange), 0);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);
    EXPECT_EQ(Item(6).itemState, ShopItemState::Lock);
}

TEST_F(ShopTest, ABoughtBoostIsStockedUsedAndRunningAtOnce) {
    StartModel();
    Wallet().SetDiamond(50);
    // Taken before the purchase. The fake clock stands still meanwhile, so the end time can be
    // compared to the second.
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    ASSERT_EQ(Item(6).TryUnLockItem(), UnLockItemResult::Success);
    // The x10 row lasts 1800 s; the item went into the stock and straight out of it.
    EXPECT_EQ(store.GetString("BoostTotalTime_Boost_x10", "0"), std::to_string(now + 1800));
    // Checked separately, because a count of 0 alone would not show that the stock was written:
    // one item came in and one went out.
    EXPECT_TRUE(store.HasKey("BoostBackpack_4"));
    EXPECT_EQ(store.GetInt("BoostBackpack_4", -1), 0);
    // The running boost supplies the whole multiplier: 10 on its own, with nothing added for the
    // base rate.
    EXPECT_EQ(BoostMgr::Instance().totalMul, 10.0f);
}

}  // namespace
