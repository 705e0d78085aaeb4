/*
 * Covers the sign-in window and the component that opens it unasked. The first fixture reads each
 * day card as claimed, claimable or locked, and moves the clock by whole days to unlock the next
 * one. The fixtures built on it add the opener and the main windows, then play frames and watch
 * whether the sign-in window appears. Whether it does depends on the stored day of the last
 * opening, a day being due, no other window standing over the main screen and the factory
 * producing income.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/foundation/LocalSave.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/SaveKeys.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/ui/hooks/SignInOpener.h"
#include "game/ui/windows/SignWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

class SignWindowTest : public ProgressWindowTest {
protected:
    enum class Shown { Claimed, Claimable, Locked };

    // `producing`: the game's first floor is built, as for a player who has played before.
    explicit SignWindowTest(bool producing = false) {
        // Must be written before the model starts, because the floors are set up from the save at
        // that point.
        if (producing) LocalSave::SetInt("1_Floor_1", 1);
        StartModel();
    }

    // The three flags add up as 0 or 1 each, so a sum of 1 means exactly one is showing. If
    // several show, the test fails and the first of claimed, claimable and locked is returned.
    static Shown StateOf(const SignItemView& card) {
        const bool claimed = card.imgGet->activeSelf();
        const bool claimable = card.btnCanGet->gameObject().activeSelf();
        const bool locked = card.btnLock->gameObject().activeSelf();
        EXPECT_EQ(claimed + claimable + locked, 1) << "one state at a time";
        return claimed ? Shown::Claimed : claimable ? Shown::Claimable : Shown::Locked;
    }
    // The clock jumps without any frame being played, so the sign-in list has to be told to look
    // at the new date.
    void NextDay() {
        clock.AdvanceSeconds(86400);
        SignMgr::Instance().RefreshList();
    }
};

TEST_F(SignWindowTest, ThirtyDaysWithTheirRewardsAndOnlyTheNextDayClaimable) {
    SignWindow& sign = Open<SignWindow>();
    ASSERT_EQ(sign.signProxyList.size(), 30u);
    EXPECT_FALSE(sign.dayPrefab->activeSelf()) << "the template stays hidden";
    EXPECT_EQ(TextOf(sign.signProxyList[0]->txtDay), "Day 1");
    EXPECT_EQ(TextOf(sign.signProxyList[0]->txtReward), "500");
    EXPECT_EQ(TextOf(sign.signProxyList[29]->txtDay), "Day 30");
    EXPECT_EQ(StateOf(*sign.signProxyList[0]), Shown::Claimable);
    for (size_t i = 1; i < 30; ++i)
        EXPECT_EQ(StateOf(*sign.signProxyList[i]), Shown::Locked) << i;
}

TEST_F(SignWindowTest, ClaimingADayPaysItsCashTicksItAndTheNextDayWaitsForTomorrow) {
    SignWindow& sign = Open<SignWindow>();
    const double gold = CurrencyMgr::Instance().Gold();
    SignItemView& day1 = *sign.signProxyList[0];
    SignItemView& day2 = *sign.signProxyList[1];
    TapControl(day2.btnLock);  // locked: nothing
    EXPECT_EQ(SignMgr::Instance().SignDay(), 0);
    // Gives the pulse time to move the scale away from 1 before it is measured.
    Play(0.3f);
    EXPECT_GT(day1.signGo->transform().localScale().x, 1.0f) << "today's card breathes";
    EXPECT_FLOAT_EQ(day2.signGo->transform().localScale().x, 1.0f);
    TapControl(day1.btnCanGet);
    EXPECT_FLOAT_EQ(day1.signGo->transform().localScale().x, 1.0f) << "and rests once claimed";
    EXPECT_EQ(SignMgr::Instance().SignDay(), 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 500);
    EXPECT_EQ(StateOf(day1), Shown::Claimed);
    EXPECT_EQ(StateOf(day2), Shown::Locked);
    EXPECT_FALSE(Reachable(day1.btnCanGet)) << "a claimed day cannot be claimed again";

    Mgr().CloseWindow<SignWindow>();
    Play(0.5f);
    NextDay();
    Open<SignWindow>();
    EXPECT_EQ(StateOf(day1), Shown::Claimed);
    EXPECT_EQ(StateOf(day2), Shown::Claimable);
    TapControl(day2.btnCanGet);
    // Both days are counted from the starting gold: 500 for day 1 and 2000 for day 2.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 2500);
    TapControl(sign.btnClose);
    EXPECT_FALSE(sign.hasOpen);
}

class SignInOpenerTest : public SignWindowTest {
protected:
    // The default is the reverse of the base fixture's, because the opener leaves a player without
    // income alone.
    explicit SignInOpenerTest(bool producing = true) : SignWindowTest(producing) {
        scene.CreateObject("Launch").AddComponent<SignInOpener>();
        Mgr().OpenWindow("MainWindow");
        Mgr().OpenWindow("TopDataWindow");
    }
    // Reads the flag through the window's instance, which therefore has to exist even while the
    // window is shut.
    static bool SignOpen() { return SignWindow::Instance()->hasOpen; }
};

TEST_F(SignInOpenerTest, TheSignInOpensByItselfOncePerDayWhenADayIsClaimable) {
    // Together with the next wait this places the opening between 0.3 and 1.3 seconds after the
    // start.
    Play(0.3f);
    EXPECT_FALSE(SignOpen()) << "the main screen stands bare for a moment first";
    Play(1.0f);
    ASSERT_TRUE(SignOpen());
    // Closed without claiming, so day 1 is still due and only the once-a-day rule can keep the
    // window shut.
    TapControl(SignWindow::Instance()->btnClose);
    Play(3.0f);
    EXPECT_FALSE(SignOpen()) << "not again the same day, even unclaimed";

    // A restart the same day: the stored day keeps it shut.
    scene.CreateObject("Launch2").AddComponent<SignInOpener>();
    // The new opener has seen nothing of the earlier opening, so it can know of it only through
    // the save.
    Play(3.0f);
    EXPECT_FALSE(SignOpen());

    // The next day, with the game left running.
    clock.AdvanceSeconds(86400);
    // Unlike NextDay, nothing refreshes the list here: the opener has to notice the new date while
    // frames run.
    Play(1.5f);
    EXPECT_TRUE(SignOpen());
}

TEST_F(SignInOpenerTest, ItWaitsForTheWindowOverTheMainScreenAndStaysShutWhenNothingIsDue) {
    AddWindow("AlphaWindow", R"({"windowType": "Modal"})");  // as the offline window would stand
    Mgr().OpenWindow<AlphaWindow>();
    // Far longer than the opener needs on a bare main screen, so the window on top is what holds
    // it back.
    Play(3.0f);
    EXPECT_FALSE(SignOpen());
    Mgr().CloseWindow<AlphaWindow>();
    Play(1.5f);
    ASSERT_TRUE(SignOpen());
    TapControl(SignWindow::Instance()->signProxyList[0]->btnCanGet);
    TapControl(SignWindow::Instance()->btnClose);

    // Tomorrow, but day 2 was claimed through another way already: nothing is due, nothing opens.
    clock.AdvanceSeconds(86400);
    SignMgr::Instance().RefreshList();
    // Claimed before any frame is played, so the opener never meets the new day with a reward due.
    SignMgr::Instance().TrySign(2);
    Play(3.0f);
    EXPECT_FALSE(SignOpen());
    // kStart / 86400 is 20812 and a fraction, cut to 20812. The clock is now in day 20813, so the
    // old number shows that the second day recorded no opening.
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::SignAutoOpenDay.pattern, 0), static_cast<int>(kStart / 86400))
        << "the day it last opened";
}

class SignInOpenerForANewPlayerTest : public SignInOpenerTest {
protected:
    SignInOpenerForANewPlayerTest() : SignInOpenerTest(false) {}
};

TEST_F(SignInOpenerForANewPlayerTest, ANewPlayersFirstSessionIsLeftToTheFactory) {
    Play(3.0f);
    EXPECT_FALSE(SignOpen()) << "nothing produces yet: the first session is not interrupted";
    clock.AdvanceSeconds(86400);
    // A new day alone is not enough: having found no income at the start, this opener stays quiet
    // for the session.
    Play(1.5f);
    EXPECT_FALSE(SignOpen()) << "not later in that session either";

    // The next start finds the player producing and greets them.
    FactoryMgr::Instance().CurFactory()->GetFloorInfo(1)->Upgrade(true, false);
    // Guards the setup: without income from the upgraded floor, the new opener would stay quiet
    // too and the last check would mislead.
    ASSERT_GT(FactoryMgr::Instance().secondIncome, 0.0);
    scene.CreateObject("Launch2").AddComponent<SignInOpener>();
    Play(1.5f);
    EXPECT_TRUE(SignOpen());
}

}  // namespace
}  // namespace ui_test
