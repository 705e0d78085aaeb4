// The game's windows in the running game with the real assets: what a player sees after an absence, the
// offline offer's buttons, the CEO window and the message tip, driven through scripts as a tool would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Singleton.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/RateMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/windows/OfflineWindow.h"
#include "unit/app/GameWindowTestBed.h"

namespace {

using app_test::GameWindowsTest;
using app_test::kStart;

TEST_F(GameWindowsTest, ATwoHourAbsenceOffersTheIncomeOfTheCountedTimeAndDiamondsTripleIt) {
    SeedAbsence(2 * 3600);
    Start();
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    const double income = FactoryMgr::Instance().secondIncome;
    ASSERT_GT(income, 0.0);
    // Without CEOs an absence counts at most 300 seconds.
    const double offer = income * 300.0;
    // Formatted by the same call as the expected text elsewhere, so the check is on the amount and
    // does not depend on what the real assets make the income.
    EXPECT_TRUE(Shows("OfflineWindow", AcNumMgr::Instance().ACNum(offer, false, 3)));
    EXPECT_TRUE(Shows("OfflineWindow", "50"));

    // Read after loading, so the checks below measure only what the clicks pay.
    const double gold = CurrencyMgr::Instance().Gold();
    Script("click Win_OfflineWindow/Root/BG/btnDiamond\n");
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(Texts("MsgTipWindow"), (std::vector<std::string>{"Not much diamonds"}));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold) << "nothing paid without diamonds";
    EXPECT_TRUE(IsOpen("OfflineWindow"));

    // Exactly the price: the balance ending at 0 shows that 50 was taken, once.
    CurrencyMgr::Instance().SetDiamond(50);
    Script("click Win_OfflineWindow/Root/BG/btnDiamond\n");
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + offer * 3.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(GameWindowsTest, ComingBackAfterTwoMinutesAwayOffersTheTimeAway) {
    // Stamped at the start itself, so only the 3.5 s of loading could count as absence and no
    // window is in the way of the one expected later.
    SeedAbsence(0);
    Start();
    ASSERT_FALSE(IsOpen("OfflineWindow"));
    session->Focus(false);
    // The clock moves while no frame is played, so these 120 s are time away and not play. They
    // are below the 300 s limit and count in full.
    clock.AdvanceSeconds(120);
    session->Focus(true);
    Run(0.5f);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    const double offer = FactoryMgr::Instance().secondIncome * 120.0;
    EXPECT_TRUE(Shows("OfflineWindow", AcNumMgr::Instance().ACNum(offer, false, 3)));
}

TEST_F(GameWindowsTest, TheAdButtonPaysTwiceTheOfferOnlyOnceTheAdHasPaid) {
    SeedAbsence(600);
    Start();
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    // 600 s away is cut to the 300 s that count without CEOs.
    const double offer = FactoryMgr::Instance().secondIncome * 300.0;
    const double gold = CurrencyMgr::Instance().Gold();
    Script("click Win_OfflineWindow/Root/BG/btnAD\n");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold) << "nothing before the ad has run";
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    Run(20.0f);  // the simulated ad runs to its end and closes itself
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + offer * 2.0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(GameWindowsTest, NoOfferAfterAShortAbsenceOrOnTheVeryFirstStart) {
    struct Case {
        const char* name;
        bool stamped;
        int64_t away;
    };
    // The first row stays just below a minute even with loading added: 55 + 3.5 = 58.5 s. It has
    // to come first, because the clock is not set back between rows: a stamped row placed second
    // would find 3.5 s more than its `away`.
    const Case cases[] = {{"under a minute (loading takes 3.5 s of it)", true, 55},
                          {"never played", false, 0}};
    for (const Case& c : cases) {
        store.SetInt("1_Floor_1", 1);
        // The row that was never played must have no OfflineDate at all, which is why the save is
        // seeded by hand here and not through SeedAbsence, which writes one each time.
        if (c.stamped) store.SetString("OfflineDate", std::to_string(kStart - c.away));
        Start();
        EXPECT_FALSE(IsOpen("OfflineWindow")) << c.name;
        // Same order as the fixture's destructor: the session goes before the reference data and
        // singletons it ran on. The next Start then builds them afresh.
        session.reset();
        RefDataMgr::ClearAll();
        SingletonRegistry::ResetAll();
        // Assigned in place, because `declared` was built on this very object and the next session
        // writes through it.
        store = engine::MemoryKeyValueStore();
    }
}

// An hour away at 2 coins a second: the window offers 7200, the ad pays 14400 more, 50 diamonds 21600 more;
// an offer worth nothing opens no window.
TEST_F(GameWindowsTest, TheOfferIsTheIncomeOfTheTimeAwayAndEachButtonMultipliesIt) {
    Start();
    struct Case {
        int64_t away;
        double income;
        bool opens;
        const char* text;
        double paidByDiamonds;
    };
    // The seconds go straight to OpenWindow, so the 300 s limit on a real absence plays no part:
    // 3600 * 2 = 7200 is offered and 50 diamonds pay 7200 * 3 = 21600. The other rows set one
    // factor to zero each.
    const Case cases[] = {
        {3600, 2.0, true, "7.2K", 21600.0},
        {0, 2.0, false, "", 0.0},
        {3600, 0.0, false, "", 0.0},
    };
    for (const Case& c : cases) {
        // Replaces the income worked out from the floors, so the amounts can be written as plain
        // numbers. Gold and diamonds are set again for each row because the paying row changes
        // both.
        FactoryMgr::Instance().secondIncome = c.income;
        CurrencyMgr::Instance().SetGold(0.0);
        CurrencyMgr::Instance().SetDiamond(50.0);
        OfflineWindow* window = OfflineWindow::Instance();
        ASSERT_NE(window, nullptr);
        window->OpenWindow(c.away);
        Run(0.5f);
        ASSERT_EQ(IsOpen("OfflineWindow"), c.opens) << c.away << " s at " << c.income;
        // Rows without an offer have no text to read and no button to click. The paying row comes
        // first and its click closes the window, so the later rows start with it shut.
        if (!c.opens) continue;
        EXPECT_TRUE(Shows("OfflineWindow", c.text));
        Script("click Win_OfflineWindow/Root/BG/btnDiamond\n");
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), c.paidByDiamonds);
        // The ad's share, straight from its callback.
        CurrencyMgr::Instance().SetGold(0.0);
        // Called after the diamond click has already paid, so gold was put back to 0 first. 21600
        // / 3 gives back the offer of 7200, and twice that is 14400.
        window->SuccessAD();
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), c.paidByDiamonds / 3.0 * 2.0);
    }
}

TEST_F(GameWindowsTest, TheCEOWindowHiresTheFreeFirstCEOAndShowsItsRow) {
    Start();
    Script("open CEOWindow\nwait 0.5\n");
    EXPECT_TRUE(Shows("CEOWindow", "Hire a new CEO"));
    // Checked before the hire, so that finding the same text afterwards proves the click brought
    // the row.
    EXPECT_FALSE(Shows("CEOWindow", "Lv 1"));
    Script("click Win_CEOWindow/Root/BG/hire/btnHire\n");
    const CEOInfo& first = *CEOMgr::Instance().infoList.front();
    EXPECT_EQ(first.Lv(), 1);
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 1);
    EXPECT_TRUE(Shows("CEOWindow", "Lv 1"));
    EXPECT_TRUE(Shows("CEOWindow", "Penny Gears"));
    EXPECT_TRUE(Shows("CEOWindow", "Offline time +30 min\nOffline profit +10%"));
    EXPECT_TRUE(Shows("CEOWindow", "20")) << "the next hire's price";
    // Its upgrade button is there now; without diamonds it answers with the tip.
    std::vector<std::string> upgradeButtons;
    // Kept in a named variable because looping over a member of the returned temporary could leave
    // the loop reading a destroyed object.
    const nlohmann::json dump = app::GameDumpJson();
    for (const nlohmann::json& entry : dump["buttons"]) {
        const std::string path = entry["path"];
        // Matched by the end of the path, since the part before it depends on the row the button
        // sits in.
        if (path.ends_with("BG/btnCollect")) upgradeButtons.push_back(path);
    }
    EXPECT_EQ(upgradeButtons.size(), 1u);
    // The first hire was free; this one has a price the save cannot pay, so the tip appears and
    // the count stays at 1.
    Script("click Win_CEOWindow/Root/BG/hire/btnHire\n");
    EXPECT_EQ(Texts("MsgTipWindow"), (std::vector<std::string>{"Not much diamonds"}));
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 1);
}

TEST_F(GameWindowsTest, TheRatingRequestOpensTheRatingWindowAndYesOpensTheStore) {
    Start();
    // Drops whatever starting the game recorded, so the counts below belong to this request alone.
    InterfaceHooks::ClearRecorded();
    InterfaceHooks::OpenRateWindow();
    Run(0.5f);
    ASSERT_TRUE(IsOpen("RateWindow"));
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::RateWindow), 0) << "handled, not recorded";
    Script("click Win_RateWindow/Root/BG/btnYes\n");
    // The store visit is seen as a recorded hook call, which is what lets the test count it.
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::StoreRating), 1);
    EXPECT_FALSE(IsOpen("RateWindow"));
}

TEST_F(GameWindowsTest, AScriptSetsTheFrameRateInTheSettingsAndReadsItBackInTheDump) {
    Start();
    EXPECT_EQ(app::GameDumpJson()["settings"]["frameRate"], 60);
    Script("open SettingWindow\nwait 0.5\nclick Win_SettingWindow/Root/BG/rowFrameRate/btnFrameRate\n");
    // Copies the settings out of the temporary dump, taken after the click. One click moves the
    // rate from 60 to 30, and music is checked to show that the neighbouring setting was left
    // alone.
    const nlohmann::json settings = app::GameDumpJson()["settings"];
    EXPECT_EQ(settings["frameRate"], 30);
    EXPECT_EQ(settings["music"], true);
    EXPECT_TRUE(Shows("SettingWindow", "30 fps"));
}

}  // namespace
