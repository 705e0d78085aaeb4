/*
 * Checks the shop's cards, purchases and scrolling by opening the real window over the shipped
 * item table and a fixed income. Tests find a card by its item id, tap it or call its click
 * handler, then compare gold, diamonds, tips, sounds and card texts with values worked out from
 * that income. Boosts lie below the time warps, so a test that taps one must drag the list up
 * first. Card references are kept across purchases and openings, which relies on the window
 * updating its cards in place.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/TaskInfo.h"
#include "game/refdata/RefShop.h"
#include "game/ui/views/GroupItemView.h"
#include "game/ui/views/ShopGroupView.h"
#include "game/ui/windows/ShopWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

class ShopWindowTest : public ProgressWindowTest {
protected:
    ShopWindowTest() {
        StartModel();
        // Set after the model starts, so the start cannot overwrite it, and before a window opens,
        // because the cards show amounts based on it. At 10 a second, one hour is 3600 * 10 = 36K.
        FactoryMgr::Instance().secondIncome = 10.0;
    }

    // The card showing the shop item `itemId`.
    static GroupItemView& Card(ShopGroupView& group, int itemId) {
        // Cards without an item are skipped. When nothing matches, the test is marked as failed
        // and the first card is returned only because a reference is needed, so the group must
        // hold at least one card.
        for (const auto& view : group.viewList) {
            if (view->info != nullptr && view->info->refShop.ItemId == itemId) return *view;
        }
        ADD_FAILURE() << "no card for item " << itemId;
        return *group.viewList.front();
    }
    // A finger drags the list up by `pixels` over half a second and rests before it lets go, so the list
    // stops where it was put.
    void DragListUp(float pixels) {
        const glm::vec2 start{360.0f, 300.0f};
        engine::UiEvents::PointerDown(start);
        for (int i = 1; i <= 25; ++i) {
            // The finger moves in 25 equal steps, one per 20 ms frame. For 900 pixels that is 36 a
            // frame, and the last step lands on the full distance.
            engine::UiEvents::PointerMove(start + glm::vec2(0.0f, pixels * static_cast<float>(i) / 25.0f));
            Play(0.02f);
        }
        Play(0.5f);
        engine::UiEvents::PointerUp(start + glm::vec2(0.0f, pixels));
        Play(0.5f);
    }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
};

TEST_F(ShopWindowTest, TheListShowsEveryTimeWarpAndBoostWithWhatItGivesAndItsPrice) {
    ShopWindow& shop = Open<ShopWindow>();
    // The shipped table: items 1-3 and the task items 8 and 10 are time warps, 4-7, 9 and 11 boosts.
    EXPECT_EQ(shop.timeWarp->viewList.size(), 5u);
    EXPECT_EQ(shop.boost->viewList.size(), 6u);
    EXPECT_FALSE(shop.timeWarp->itemPrefab->activeSelf()) << "the template stays hidden";
    // For a task item, `cost` is the progress text, such as 0 of 3, and not a price, so its
    // diamond icon must be hidden.
    struct Case {
        ShopGroupView* group;
        int item;
        const char* mul;
        const char* title;
        const char* cost;
        bool diamondIcon;
    };
    // The 24-hour warp shows 24 * 3600 * 10 = 864,000, shortened to 864K. The red zero in the task
    // rows is rich text that the label holds as written.
    const Case cases[] = {
        {shop.timeWarp, 1, "1 hour of income", "36K", "20", true},  // 3600 s of 10 a second
        {shop.timeWarp, 3, "24 hours of income", "864K", "250", true},
        {shop.timeWarp, 8, "Sign in 3 days for 1 hour of income", "36K", "<color=#FF0000>0</color>/3", false},
        {shop.boost, 4, "x2", "x2", "10", true},
        {shop.boost, 7, "x100", "x100", "120", true},
        {shop.boost, 9, "x10", "Sign in 7 days for a x10 boost", "<color=#FF0000>0</color>/7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GroupItemView& card = Card(*c.group, c.item);
        EXPECT_TRUE(card.go->activeSelf());
        EXPECT_EQ(TextOf(card.txtMul), c.mul);
        EXPECT_EQ(TextOf(card.txtTitle), c.title);
        EXPECT_EQ(TextOf(card.txtCost), c.cost);
        EXPECT_EQ(card.imgCostIcon->activeSelf(), c.diamondIcon);
    }
    // The duration label belongs to BoostView, so the cast is valid only for cards taken from the
    // boost group.
    EXPECT_EQ(TextOf(static_cast<BoostView&>(Card(*shop.boost, 4)).txtTime), "4h");
    EXPECT_EQ(TextOf(static_cast<BoostView&>(Card(*shop.boost, 7)).txtTime), "10m");
}

TEST_F(ShopWindowTest, ATimeWarpPaysAnHourOfIncomeForTwentyDiamondsAndBothGroupsRefresh) {
    CurrencyMgr::Instance().AddDiamond(100);
    const double gold = Gold();
    ShopWindow& shop = Open<ShopWindow>();
    GroupItemView& warp = Card(*shop.timeWarp, 1);
    GroupItemView& taskWarp = Card(*shop.timeWarp, 8);
    MsgRecorder fly;
    fly.Listen<SendType::ShowFlyCoin>();
    // The income changes behind the shop's back; the purchase refreshes the amounts.
    FactoryMgr::Instance().secondIncome = 20.0;
    TapControl(warp.button);
    // 3600 * 20 = 72,000. The income at opening would have paid 36,000, so this shows that the
    // amount is worked out at the moment of purchase.
    EXPECT_DOUBLE_EQ(Gold(), gold + 3600 * 20);
    EXPECT_DOUBLE_EQ(Diamonds(), 80);
    EXPECT_EQ(Tips("Get 72K Cash!"), 1);
    ASSERT_EQ(fly.Count(SendType::ShowFlyCoin), 1);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<CurrencyType>(0), CurrencyType::Cash);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<int32_t>(2), 20);
    EXPECT_EQ(TextOf(warp.txtTitle), "72K");
    // This card was not bought, so its new amount shows that the refresh reaches beyond the tapped
    // card.
    EXPECT_EQ(TextOf(taskWarp.txtTitle), "72K");
    EXPECT_EQ(TextOf(warp.txtCost), "20") << "the price stays";

    // A boost bought next, further down the list, refreshes the time warps too.
    FactoryMgr::Instance().secondIncome = 5.0;
    DragListUp(900.0f);
    TapControl(Card(*shop.boost, 4).button);
    // 3600 * 5 = 18,000. The label is read directly, so it does not matter that the list has been
    // scrolled.
    EXPECT_EQ(TextOf(warp.txtTitle), "18K");
}

TEST_F(ShopWindowTest, AnX2BoostStartsAtOnceForTenDiamonds) {
    CurrencyMgr::Instance().AddDiamond(100);
    ShopWindow& shop = Open<ShopWindow>();
    // A tap here would fail the test, which is why the drag has to come first.
    EXPECT_FALSE(Reachable(Card(*shop.boost, 4).button)) << "below the time warps";
    DragListUp(900.0f);
    TapControl(Card(*shop.boost, 4).button);
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 2.0f);
    EXPECT_DOUBLE_EQ(Diamonds(), 90);
    EXPECT_EQ(Tips("Get x2 Boost!"), 1);
}

TEST_F(ShopWindowTest, WithTooFewDiamondsNothingIsBoughtAndTheShopSaysSo) {
    // One diamond short of the cheapest time warp's price of 20, to test the edge.
    CurrencyMgr::Instance().AddDiamond(19);
    const double gold = Gold();
    ShopWindow& shop = Open<ShopWindow>();
    TapControl(Card(*shop.timeWarp, 1).button);
    // Called directly because this card is out of a finger's reach until the list is scrolled. It
    // adds the second of the two refusals counted below.
    Card(*shop.boost, 5).OnClick();  // 25 diamonds
    EXPECT_EQ(Tips("Not much diamonds"), 2);
    EXPECT_EQ(SoundMgr::Instance().playRecord.count("refuse"), 1u) << "the refusal is heard";
    EXPECT_EQ(SoundMgr::Instance().playRecord.count("coin"), 0u);
    EXPECT_DOUBLE_EQ(Gold(), gold);
    EXPECT_DOUBLE_EQ(Diamonds(), 19);
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 1.0f);
    // Exactly the price is enough and leaves nothing.
    CurrencyMgr::Instance().AddDiamond(1);
    // 19 + 1 = 20, so a check that asked for more than the price would refuse this purchase.
    TapControl(Card(*shop.timeWarp, 1).button);
    EXPECT_DOUBLE_EQ(Diamonds(), 0);
}

TEST_F(ShopWindowTest, ATaskItemIsPaidOnceWhenItsTaskCompletesAndCannotBeBoughtAgain) {
    // Plenty of diamonds, so a refusal below cannot come from a lack of them. The same 100 at the
    // end shows that the task item took none.
    CurrencyMgr::Instance().AddDiamond(100);
    ShopWindow& shop = Open<ShopWindow>();
    GroupItemView& taskWarp = Card(*shop.timeWarp, 8);  // three days signed in: an hour of income
    const double gold = Gold();
    ASSERT_NE(taskWarp.imgFace, nullptr);
    // A copy of the colour, since it is compared again after the card's face has changed.
    const engine::Color pending = taskWarp.imgFace->color();
    EXPECT_NE(pending, Card(*shop.timeWarp, 1).imgFace->color()) << "not a price";
    TapControl(taskWarp.button);
    EXPECT_DOUBLE_EQ(Gold(), gold) << "the task is not done yet";
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 0) << "no tip for an unmet task";

    // The third day signed in completes the task, which pays the item once.
    LocalSave::SetInt("SignInDay", 3);
    // The day count is stored first, so that the handlers of this message find 3 there. The
    // payment is checked right after it, with no tap and no frame in between.
    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    EXPECT_DOUBLE_EQ(Gold(), gold + 36000);
    EXPECT_EQ(TextOf(taskWarp.txtCost), "Done");
    EXPECT_FALSE(taskWarp.button->interactable());
    EXPECT_NE(taskWarp.imgFace->color(), pending) << "greyed once paid";
    // The button no longer accepts taps, so the handler is called directly to show that it refuses
    // by itself as well.
    taskWarp.OnClick();
    EXPECT_DOUBLE_EQ(Gold(), gold + 36000) << "not a second time";
    EXPECT_DOUBLE_EQ(Diamonds(), 100);
}

TEST_F(ShopWindowTest, EveryOpeningStartsAtTheTopOfTheListAndTheListIsAsTallAsItsCards) {
    ShopWindow& shop = Open<ShopWindow>();
    const float height = shop.groupParent->sizeDelta().y;
    // Two groups of three rows of cards each, with their titles.
    EXPECT_GT(height, 2 * 3 * 350.0f);
    // Six rows of 350 make 2100, and up to 400 more is allowed for titles and gaps. A list sized
    // for the wrong number of rows falls outside that range.
    EXPECT_LT(height, 2 * 3 * 350.0f + 400.0f);
    const engine::RectTransform* boost = engine::RectTransform::Of(shop.boost->gameObject());
    // Positions grow more negative down the list, so being below three rows means less than -1050.
    EXPECT_LT(boost->anchoredPosition().y, -3 * 350.0f) << "the boosts come below the time warps";
    // Moves the list away from the top, since otherwise the last check would pass even if opening
    // reset nothing.
    shop.groupParent->SetAnchoredPosition({0.0f, 900.0f});
    Mgr().CloseWindow<ShopWindow>();
    Play(0.5f);
    Open<ShopWindow>();
    EXPECT_FLOAT_EQ(shop.groupParent->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace ui_test
