// The factory overlay's offers and timer and the floor overlay's texts, colours, stars and tips.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/ToolMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FloorUI.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

// Checks the overlays by calling their click handlers and refreshes directly, then reading back
// texts, colours, states and recorded tips. Apart from the timer text, which needs no scene, the
// tests save floor levels with BuildFloors, then call StartPlay, then look up the factory's or a
// floor's overlay. Levels must be saved before StartPlay, because the model reads them as it
// starts. Wallet changes reach the overlays through the gold change, while changes made straight
// to a floor need a refresh call or the timer's next tick.
TEST(FactoryUITimer, ReadsWholeHoursThenTwoDigitMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3725 is 1 x 3600 + 2 x 60 + 5. 1199.9999 must read as 20 minutes although 59.4 stays at 59,
    // so a plain cut to whole seconds would fail here. Negative time reads as zero, and hours run
    // past 24 rather than wrapping into days.
    for (const Case c :
         {Case{3725, "1:02:05"}, Case{1200, "0:20:00"}, Case{59.4, "0:00:59"}, Case{1199.9999, "0:20:00"},
          Case{0, "0:00:00"}, Case{-3, "0:00:00"}, Case{90000, "25:00:00"}}) {
        EXPECT_EQ(FactoryUI::TimerText(c.seconds), c.text) << c.seconds;
    }
}

class OverlayTest : public SceneTest {
protected:
    // Whole seconds, the unit SetStartUnlockTime is given; the division drops the fraction.
    int64_t Now() const { return clock.NowUtcNanos() / 1'000'000'000; }
    FactoryUI& Offer() { return *CurView().factoryUI; }
    FloorUI& FloorOverlay(int floorID) { return *CurView().FindFloorView(floorID)->floorUI; }
    static std::string TextAt(const engine::Component& root, const char* path) {
        const engine::GameObject* go = root.gameObject().Find(path);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker makes a wrong path fail the comparison instead of passing for an empty text
        // or crashing.
        return text ? text->text() : "<none>";
    }
};

TEST_F(OverlayTest, TheFreeFirstFloorIsOfferedAtGroundHeight) {
    StartPlay();
    EXPECT_EQ(Offer().State(), "Lock");
    EXPECT_EQ(TextAt(Offer(), "Lock/btnUpgrade/Text"), "Free");
    EXPECT_FLOAT_EQ(Offer().Lock->transform().localPosition().y, 0.0f);
}

TEST_F(OverlayTest, WithNineFloorsBuiltTheTenthIsOfferedThirtySixUnitsUp) {
    BuildFloors(1, 9, 1);
    StartPlay();
    ASSERT_EQ(Offer().lockFloor, &Floor(10));
    // Nine built floors at 4 units each; both panels move together, whichever of them is showing.
    EXPECT_FLOAT_EQ(Offer().Lock->transform().localPosition().y, 36.0f);
    EXPECT_FLOAT_EQ(Offer().TimeLock->transform().localPosition().y, 36.0f);
}

TEST_F(OverlayTest, AFloorWithABuildingTimeGoesFromPermitToTimerToTheFinalUnlock) {
    BuildFloors(1, 3, 1);
    StartPlay();
    FloorInfo& fourth = Floor(4);
    ASSERT_GT(fourth.unlockTime, 0.0f);
    EXPECT_EQ(Offer().State(), "BuildingPermit");
    EXPECT_EQ(TextAt(Offer(), "TimeLock/BuildingPermit/btnUpgrade/Text"),
              AcNumMgr::Instance().ACNum(fourth.GetUnlockCost(), false, 3));

    Wallet().AddCoin(fourth.GetUnlockCost());
    Offer().OnUnlockClick();
    EXPECT_GT(fourth.StartUnlockTime(), 0);
    EXPECT_EQ(Offer().State(), "BuildingPermitPending");

    // A 30-minute build, 15 minutes in: 15 minutes left cost 15 x 5 + 5 diamonds.
    fourth.unlockTime = 30.0f;
    // 899 rather than 900 because the refresh comes about a second into Play: 1800 - 900 leaves
    // 900 s, which is 0:15:00.
    fourth.SetStartUnlockTime(Now() - 899);
    Play(1.05);  // the timer refreshes once a second
    EXPECT_EQ(TextAt(Offer(), "TimeLock/BuildingPermitPending/TextTime"), "0:15:00");
    EXPECT_EQ(TextAt(Offer(), "TimeLock/BuildingPermitPending/btnDiamond/Text"), "80");
    // 59.5 minutes left: trunc(59.5) x 5 + 5.
    fourth.SetStartUnlockTime(Now() - 1800);
    fourth.unlockTime = 89.5f;
    // Redraws at once instead of waiting for the timer. 89.5 - 30 leaves 59.5 minutes, cut to 59,
    // and 59 x 5 + 5 is 300. The spare half minute keeps the fraction of a second lost in Now()
    // from changing the result.
    Offer().RefreshUnlock();
    EXPECT_EQ(TextAt(Offer(), "TimeLock/BuildingPermitPending/btnDiamond/Text"), "300");

    // Finishing early without the diamonds is refused with a tip.
    Offer().OnSkipClick();
    // A count of 1 also shows that the paid unlock click above raised no tip.
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 1);
    EXPECT_EQ(InterfaceHooks::Recorded().back().text, "Not much diamonds");
    EXPECT_EQ(SoundsNamed("refuse"), 1);

    fourth.unlockTime = fourth.GetUnlockTime();
    Wallet().AddDiamond(1000.0);
    Offer().OnSkipClick();
    EXPECT_DOUBLE_EQ(fourth.GetUnlockTimeProgress(), 1.0);
    Offer().RefreshUI();
    EXPECT_EQ(Offer().State(), "Lock");
}

TEST_F(OverlayTest, AnUnaffordableUnlockShowsNotMuchCashAndChangesNothing) {
    BuildFloors(1, 1, 1);
    StartPlay();
    ASSERT_EQ(Offer().lockFloor, &Floor(2));
    // The same image is read again after the gold arrives, so the later check shows it repainted
    // without a refresh call from the test.
    const engine::Image* face = Offer().btnUnlock->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(face->color(), ToolMgr::Instance().HexToColor(FactoryUI::kShortColor));
    Offer().OnUnlockClick();
    EXPECT_EQ(Floor(2).Lv(), 0);
    EXPECT_EQ(InterfaceHooks::Recorded().back().text, "Not much cash");
    EXPECT_EQ(SoundsNamed("refuse"), 1);
    Wallet().AddCoin(Floor(2).GetUnlockCost());  // the gold change turns the button green
    EXPECT_EQ(face->color(), ToolMgr::Instance().HexToColor(FactoryUI::kUnlockColor));
}

TEST_F(OverlayTest, TheFloorOverlayShowsLevelIncomePriceAndTheButtonColour) {
    BuildFloors(1, 1, 24);
    StartPlay();
    FloorUI& ui = FloorOverlay(1);
    EXPECT_EQ(TextAt(ui, "Canvas/level"), "Lv24");
    EXPECT_EQ(TextAt(ui, "Canvas/TextEfficiency"),
              AcNumMgr::Instance().ACNum(Floor(1).GetSecondIncome(), false, 3) + "/s");
    EXPECT_EQ(TextAt(ui, "Canvas/btnUpgrade/Text"),
              AcNumMgr::Instance().ACNum(Floor(1).GetUpgradeCost(), false, 3));
    EXPECT_EQ(ui.ButtonColor(), "#0080C8");  // no gold yet

    // Three times the price leaves gold over after the purchase, so the button's return to the
    // dark colour at level 25 comes from the level and not from an empty wallet.
    Wallet().AddCoin(Floor(1).GetUpgradeCost() * 3);  // GoldChange refreshes the overlays
    EXPECT_EQ(ui.ButtonColor(), "#58C3FF");
    ui.OnUpgradeClick();
    EXPECT_EQ(Floor(1).Lv(), 25);
    EXPECT_EQ(TextAt(ui, "Canvas/btnUpgrade/Text"), "Max");
    EXPECT_EQ(ui.ButtonColor(), "#0080C8");
    EXPECT_EQ(SoundsNamed("up"), 1);

    ui.OnUpgradeClick();
    EXPECT_EQ(InterfaceHooks::Recorded().back().text, "Achieve max level");
    // With the gold gone, the same click at the top level reports the cash instead: the price is
    // checked before the level limit.
    Wallet().AddCoin(-Wallet().Gold());
    ui.OnUpgradeClick();
    EXPECT_EQ(InterfaceHooks::Recorded().back().text, "Not much cash");
    EXPECT_EQ(Floor(1).Lv(), 25);
}

TEST_F(OverlayTest, StarsAndTheBarFollowTheStarSteps) {
    struct Case {
        int level;
        int stars;
        float fill;
    };
    BuildFloors(1, 1, 1);
    StartPlay();
    FloorUI& ui = FloorOverlay(1);
    for (const Case c : {Case{1, 1, 1.0f / 5.0f}, Case{7, 2, 0.5f}, Case{25, 5, 1.0f}}) {
        SCOPED_TRACE(c.level);
        Floor(1).SetLv(c.level);
        ui.RefreshUI();
        int shown = 0;
        for (const engine::GameObject* star : ui.starList)
            shown += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
        EXPECT_FLOAT_EQ(ui.fillTarget(), c.fill);
    }
    // fillTarget is right as soon as RefreshUI returns, but the drawn bar is given eight frames of
    // 0.05 s to arrive at the last case's 1.0.
    Play(0.4);
    EXPECT_FLOAT_EQ(ui.imgFill->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace scene_test
