// The tip, the flying reward, the CEO card and list states, the portal panel and the new-product stage in
// the running game with the real assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/foundation/Analytics.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/windows/CEOUpgradeWindow.h"
#include "game/ui/windows/CEOWindow.h"
#include "game/ui/windows/FlyRewardWindow.h"
#include "game/ui/windows/MsgTipWindow.h"
#include "game/ui/windows/NewProductWindow.h"
#include "game/ui/windows/NewWorldWindow.h"
#include "unit/app/GameWindowTestBed.h"

namespace {

using app_test::GameWindowsTest;

// The path is relative to the window's own object. A path that finds nothing reads as inactive,
// and so does an object under an inactive parent.
bool ActiveAt(BaseWindow& window, std::string_view path) {
    engine::GameObject* object = window.gameObject().Find(path);
    return object != nullptr && object->activeInHierarchy();
}

// The first tip sets the clock: closing starts at 1.5 s and ends at 2.0 s. The second tip comes at
// 1.0 s. Had it restarted the clock, closing would begin at 2.5 s and the check at 1.6 s would
// fail.
TEST_F(GameWindowsTest, ASecondTipReplacesTheTextAndKeepsTheFirstOnesSchedule) {
    Start();
    MsgTipWindow::ShowTip("Get {0} Cash!", {100000.0});
    Run(0.2f);
    EXPECT_EQ(Texts("MsgTipWindow"), (std::vector<std::string>{"Get 100000 Cash!"}));
    Run(0.8f);
    MsgTipWindow::ShowTip("Not much diamonds");
    Run(0.4f);  // 1.4 s after the first tip
    EXPECT_EQ(Texts("MsgTipWindow"), (std::vector<std::string>{"Not much diamonds"}));
    // The same object serves all tips, so this pointer stays in use after the window has closed
    // and opened again.
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->closing());
    Run(0.2f);  // past 1.5 s: the "Close" animation plays, the window closes 0.5 s later
    EXPECT_TRUE(tip->closing());
    ASSERT_NE(tip->m_anim, nullptr);
    EXPECT_TRUE(tip->m_anim->IsInState("Close"));
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    // This is 2.1 s after the first tip, past the 0.5 s that the closing animation gets. The
    // closing flag must be cleared too, ready for the next tip.
    Run(0.5f);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
    EXPECT_FALSE(tip->closing());

    // A tap ends the showing early; the next tip starts its own full cycle.
    MsgTipWindow::ShowTip("Not much cash");
    Run(0.3f);
    EXPECT_TRUE(tip->m_anim->IsInState("Show")) << "a fresh opening starts the animation over";
    // The tap comes 0.3 s into the showing, far ahead of the 1.5 s limit, so closing at this point
    // can only be due to the tap.
    Script("click Win_MsgTipWindow/btnClose\n");
    EXPECT_TRUE(tip->closing());
    Run(0.6f);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(GameWindowsTest, TheFlyingRewardShowsOnlyItsOwnButtonAndGrantsItOnlyAfterTheAd) {
    Start();
    struct Case {
        FlyRewardType type;
        const char* title;
        const char* button;
        const char* display;
    };
    const Case cases[] = {
        {FlyRewardType::Coin, "Free Cash", "btnCollect", "ad_FlyCoin_BtnDisplay"},
        {FlyRewardType::AutoCollect, "Auto Collect", "btnAutoCollect", "ad_FlyAutoCollect_BtnDisplay"},
        {FlyRewardType::Boost, "Boost", "btnBoost", "ad_FlyBoost_BtnDisplay"},
    };
    // The recorder is a local that the analytics code holds by pointer. It is uninstalled at the
    // end of the test, before it goes out of scope.
    AnalyticsRecorder recorder;
    Analytics::Install(&recorder);
    for (const Case& c : cases) {
        FlyRewardWindow* window = FlyRewardWindow::Instance();
        ASSERT_NE(window, nullptr);
        // An empty wallet at the start of each case lets the checks use exact amounts: 5000 after
        // the cash offer and 0 after the two others.
        CurrencyMgr::Instance().SetGold(0.0);
        // All three kinds are given the same 5000, so the test also shows that the two switches
        // ignore the amount and pay no cash.
        window->OpenWindow(c.type, 5000.0);
        Run(0.5f);
        ASSERT_TRUE(IsOpen("FlyRewardWindow"));
        EXPECT_TRUE(Shows("FlyRewardWindow", c.title));
        for (const char* button : {"btnCollect", "btnAutoCollect", "btnBoost"}) {
            // All three buttons are checked in each case: the offer's own must be active and the
            // other two hidden. A shared button state left over from the case before would be
            // caught.
            EXPECT_EQ(ActiveAt(*window, "Root/BG/" + std::string(button)), std::string(button) == c.button)
                << c.title << " " << button;
        }
        // Amount and description exclude each other: cash shows the sum, while the two switches
        // show a sentence about what they do.
        EXPECT_EQ(ActiveAt(*window, FlyRewardWindow::kTxtRewardPath), c.type == FlyRewardType::Coin);
        EXPECT_EQ(ActiveAt(*window, FlyRewardWindow::kTxtDescPath), c.type != FlyRewardType::Coin);
        // The recorder keeps the events of earlier cases as well, but the three display ids
        // differ, so finding this one means this offer was reported.
        const std::vector<std::string> ids = recorder.DesignIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.display), ids.end()) << c.display;

        Script("click Win_FlyRewardWindow/Root/BG/" + std::string(c.button) + "\n");
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0) << "nothing before the ad has paid";
        EXPECT_TRUE(IsOpen("FlyRewardWindow"));
        // Twenty seconds let the ad run to its end. The reward and the closing of the window are
        // both expected only after that.
        Run(20.0f);
        EXPECT_FALSE(IsOpen("FlyRewardWindow")) << c.title;
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.type == FlyRewardType::Coin ? 5000.0 : 0.0) << c.title;
        // Coin comes first: neither switch is on before its own offer turns it on.
        if (c.type == FlyRewardType::Coin) {
            EXPECT_FALSE(FactoryMgr::Instance().autoCollect);
            EXPECT_FALSE(FactoryMgr::Instance().boostOpen);
        }
        if (c.type == FlyRewardType::AutoCollect) {
            EXPECT_TRUE(FactoryMgr::Instance().autoCollect);
        }
        if (c.type == FlyRewardType::Boost) {
            EXPECT_TRUE(FactoryMgr::Instance().boostOpen);
        }
    }
    // Without this the analytics code would keep a pointer to a recorder that no longer exists.
    Analytics::Install(nullptr);
}

TEST_F(GameWindowsTest, TheCEOListShowsLocksUpgradesAndHireCostsByLevel) {
    Start();
    CEOMgr& ceos = CEOMgr::Instance();
    // Enough diamonds for all three hires, which cost 0, 20 and 40 and leave 940. The next price
    // shown is 60, so it rises by 20 with each hire.
    CurrencyMgr::Instance().SetDiamond(1000.0);
    Script("open CEOWindow\nwait 0.5\n");
    for (int i = 0; i < 3; ++i)
        Script("click Win_CEOWindow/Root/BG/hire/btnHire\n");
    EXPECT_EQ(ceos.HireCount(), 3);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 1000.0 - 0.0 - 20.0 - 40.0);
    CEOWindow* window = CEOWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->txtHireCost, nullptr);
    EXPECT_EQ(window->txtHireCost->text(), "60");

    // The levels are forced to reach the other two row states: level 5 is the top and shows the
    // badge, level 0 is not hired and shows the lock.
    ceos.infoList[1]->SetLv(5);
    ceos.infoList[2]->SetLv(0);
    // The levels were changed behind the window's back, so the rows are redrawn by hand before
    // they are read.
    window->RefreshList();
    ASSERT_EQ(window->viewList.size(), ceos.infoList.size());
    struct Expect {
        // The index counts in `viewList` and `infoList` alike, which is why the two sizes are
        // compared before this table is used.
        size_t row;
        bool upgrade;
        bool lock;
        bool max;  // the badge in the upgrade button's place
    };
    for (const Expect& e :
         {Expect{0, true, false, false}, Expect{1, false, false, true}, Expect{2, false, true, false}}) {
        const CEOView& view = *window->viewList[e.row];
        EXPECT_EQ(view.btnUpgrade->gameObject().activeSelf(), e.upgrade) << "row " << e.row;
        EXPECT_EQ(view.imgLock->activeSelf(), e.lock) << "row " << e.row;
        ASSERT_NE(view.imgMax, nullptr);
        EXPECT_EQ(view.imgMax->activeSelf(), e.max) << "row " << e.row;
    }
    // Row 2 is at level 0 again, so there is still somebody to hire and the button must be there.
    EXPECT_TRUE(window->hire->activeSelf());
    for (const auto& info : ceos.infoList) {
        // Only those not yet hired are raised, to level 1. The others keep their levels, and the
        // hire button must vanish because no one is left at 0.
        if (info->Lv() < 1) info->SetLv(1);
    }
    window->RefreshList();
    EXPECT_FALSE(window->hire->activeSelf()) << "nobody left to hire";
}

TEST_F(GameWindowsTest, TheCEOCardReadsMaxAtTheTopLevelAndUpgradesBelowIt) {
    Start();
    CEOInfo& ceo = *CEOMgr::Instance().infoList.front();  // Penny Gears: 30 min away time a level, cost 10
    // One level below the top. At level 4 the card shows 4 x 30 = 120 minutes and 4 x 10 = 40%,
    // and the upgrade costs 16.
    ceo.SetLv(4);
    CEOUpgradeWindow* card = CEOUpgradeWindow::Instance();
    ASSERT_NE(card, nullptr);
    card->OpenWindow(ceo);
    Run(0.5f);
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Penny Gears"));
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Offline time +120 min\nOffline profit +40%"));
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "16")) << "cost 10 + 2 x 4 - 2";
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Lv 4"));
    EXPECT_FALSE(Shows("CEOUpgradeWindow", "Max"));

    // The first click comes before the wallet is filled, so it must be refused: a tip appears and
    // the level stays at 4.
    Script("click Win_CEOUpgradeWindow/Root/BG/btnHire\n");
    EXPECT_EQ(Texts("MsgTipWindow"), (std::vector<std::string>{"Not much diamonds"}));
    EXPECT_EQ(ceo.Lv(), 4);

    // Exactly the price, so the test covers the limit: 16 diamonds are enough for a cost of 16,
    // and nothing is left over.
    CurrencyMgr::Instance().SetDiamond(16.0);
    Script("click Win_CEOUpgradeWindow/Root/BG/btnHire\n");
    EXPECT_EQ(ceo.Lv(), 5);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    // The cost text changes to "Max" although its button is now hidden. What the player sees is
    // the separate badge, checked at the end.
    EXPECT_EQ(card->txtCost->text(), "Max");
    EXPECT_FALSE(card->btnHire->gameObject().activeSelf());
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Offline time +150 min\nOffline profit +50%"));
    // The card still says where the CEO stands: the level, and "Max" where the button was.
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Lv 5"));
    EXPECT_TRUE(Shows("CEOUpgradeWindow", "Max"));
    EXPECT_TRUE(card->imgMax->activeInHierarchy());
}

TEST_F(GameWindowsTest, ThePortalPanelCountsFinishedFactoriesAndNamesTheNextWorld) {
    Start();
    FactoryMgr& factories = FactoryMgr::Instance();
    // Four of the first world's five factories are finished, one short of what the panel asks for,
    // so the way on has to stay closed.
    for (int id = 1; id <= 4; ++id)
        factories.GetInfo(id)->UnlockAll();
    Script("open NewWorldWindow\nwait 0.5\n");
    NewWorldWindow* window = NewWorldWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtDesc->text(), "COMPLETE 5 FACTORIES\nTO ENTER\nDAIRY VALLEY!");
    int shown = 0, ticked = 0;
    // A tick counts only on a point that is shown itself, so spare points with a tick left on them
    // would not spoil the total.
    for (const auto& point : window->pointList) {
        shown += point->go.activeSelf() ? 1 : 0;
        ticked += point->go.activeSelf() && point->imgYes->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(ticked, 4);
    EXPECT_TRUE(window->imgUnActive->activeSelf()) << "the enter button stays covered";
    // The handler is called directly, past the cover that would catch a real click. It has to
    // check the condition itself and leave the world at 101.
    window->OnEnterClick();
    EXPECT_EQ(factories.CurWorldID(), 101) << "a covered button does nothing";

    factories.GetInfo(5)->UnlockAll();
    window->RefreshPoint();  // as RefreshNewWorld does
    EXPECT_FALSE(window->imgUnActive->activeSelf());
    Script("click Win_NewWorldWindow/Root/TopBG/btnEnter\n");
    EXPECT_EQ(factories.CurWorldID(), 102);
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
    // Opening the panel again in world 102 must rewrite the text for the world after it; the same
    // window object is reused.
    Script("open NewWorldWindow\nwait 0.5\n");
    EXPECT_EQ(window->txtDesc->text(), "COMPLETE 5 FACTORIES\nTO ENTER\nWOOL HILLS!");
}

TEST_F(GameWindowsTest, TheNewProductStageKeepsOneModelPerProductAndAdsFollowOnlyBeyondTheFirstFloor) {
    Start();
    NewProductWindow* window = NewProductWindow::Instance();
    ASSERT_NE(window, nullptr);
    struct Case {
        ProductType type;
        int productID;
        // Only the advert depends on this number: a product of floor 1 closes without one, the
        // higher floors in the table bring one.
        int floorID;
        const char* name;
        const char* anchor;
        bool interstitial;
    };
    // Cow 3 appears twice. The first time its model is built, the second time it must be found
    // again, and the floors 1 and 2 show both sides of the advert rule for the same product.
    const Case cases[] = {
        {ProductType::Cow, 3, 1, "StageProduct/Cow_3(Clone)", "Cow", false},
        {ProductType::Sheep, 2, 12, "StageProduct/Sheep_2(Clone)", "Sheep", true},
        {ProductType::Cow, 3, 2, "StageProduct/Cow_3(Clone)", "Cow", true},
        {ProductType::Emoji, 1, 3, "StageProduct/Emoji_1(Clone)", "Emoji", true},
    };
    for (const Case& c : cases) {
        // Waits up to 300 x 0.1 = 30 seconds of game time for an advert to be loaded. After one
        // has been shown, the next case needs a new one.
        for (int i = 0; i < 300 && !AdManager::Instance().IsInterstitialADReady(); ++i)
            Run(0.1f);
        ASSERT_TRUE(AdManager::Instance().IsInterstitialADReady());
        // The flag is raised by hand so that the pause between adverts cannot hold one back. It
        // also serves as the probe: if it is false after closing, an advert was shown.
        AdManager::Instance().isReadyInterTime = true;
        window->ShowWindow(c.type, c.productID, c.floorID);
        Run(0.5f);
        ASSERT_TRUE(IsOpen("NewProductWindow"));
        engine::GameObject* model = window->shownModel();
        ASSERT_NE(model, nullptr) << c.name;
        EXPECT_EQ(model->name(), c.name);
        EXPECT_TRUE(model->activeSelf());
        ASSERT_NE(model->parent(), nullptr);
        EXPECT_EQ(model->parent()->name(), c.anchor);
        // The model has to be on the "UI" layer as well as under the right anchor; a model keeps
        // its own layer unless someone sets it.
        EXPECT_EQ(model->layer(), engine::Layers::NameToLayer("UI"));
        int shown = 0;
        // Models of earlier cases stay in the list, so they must be switched off, or two products
        // would stand in the same place.
        for (engine::GameObject* other : window->chickenList)
            shown += other->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "only this product's model stands on the stage";
        ASSERT_NE(window->animChicken, nullptr);
        EXPECT_TRUE(window->animChicken->GetBool("IsIdle"));
        // The camera is looked up while the window is open and the pointer is kept, so the same
        // object can be checked again after closing.
        engine::GameObject* stageCamera = session->scene().Find("NewProductStageCamera");
        ASSERT_NE(stageCamera, nullptr);
        EXPECT_TRUE(stageCamera->activeSelf()) << "the stage is drawn while the window is open";
        Script("click Win_NewProductWindow/Root/btnOK\n");
        EXPECT_FALSE(IsOpen("NewProductWindow"));
        EXPECT_FALSE(stageCamera->activeSelf());
        EXPECT_EQ(!AdManager::Instance().isReadyInterTime, c.interstitial) << "floor " << c.floorID;
    }
    // Four showings, but three different products: cow 3, sheep 2 and emoji 1.
    EXPECT_EQ(window->chickenList.size(), 3u) << "the cow is made once";
}

}  // namespace
