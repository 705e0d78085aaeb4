// The main screen on the running game (real tables, templates and start-up, a clock that moves only with
// the frames): which controls show when, collecting, the currency pills, the CEO column and its timers, the
// multiplier badge and the flying reward bubble.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDump.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickTarget.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/ads/AdManager.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Send.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/SoundMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FxCoinProxy.h"
#include "game/ui/hooks/HudOpeners.h"
#include "game/ui/hud/FlyRewardProxy.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/hud/TopDataWindow.h"
#include "game/ui/windows/FlyRewardWindow.h"
#include "unit/app/GameWindowTestBed.h"

namespace {

using app_test::kDt;

// A test seeds `store` first and calls Start() afterwards, so that loading finds the seeded keys.
// From then on it reads the widgets through Main(), Top() and Fly(), moves the game with Run or
// Script, and may overwrite model fields to reach a state directly.
class MainScreenTest : public app_test::GameWindowsTest {
protected:
    // `inPortal` is static and the openers are reached through a static call, so both outlive a
    // test. They are put back before the game starts, whatever ran earlier in this process.
    MainScreenTest() {
        FactoryCtrl::inPortal = false;
        HudOpeners::Reset();
    }
    // Some tests install openers that capture their own locals by reference. The reset drops those
    // lambdas before a later test could call into a stack frame that is gone.
    ~MainScreenTest() override {
        HudOpeners::Reset();
        FactoryCtrl::inPortal = false;
    }

    // Starts the game on the save as seeded and plays through loading into the main screen.
    void Start() {
        // Today's sign-in has been offered: the calendar window would otherwise cover the main screen.
        const int64_t now = clock.NowUtcNanos() / 1'000'000'000;
        // The stored value is a local day number: UTC seconds plus the local offset, divided by
        // 86400. With `now` = 90000 and an offset of -7200 that is 82800 / 86400 = day 0, while
        // UTC is already in day 1. It has to be in the store before the game starts.
        store.SetInt("SignAutoOpenDay", static_cast<int>((now + clock.LocalOffsetSeconds(now)) / 86400));
        // The base class is named because a plain Start() here would call this same method again.
        GameWindowsTest::Start();
        ASSERT_NE(MainWindow::Instance(), nullptr);
        ASSERT_TRUE(MainWindow::Instance()->hasOpen);
    }
    static MainWindow& Main() { return *MainWindow::Instance(); }
    static TopDataWindow& Top() { return *TopDataWindow::Instance(); }
    static FlyRewardProxy& Fly() { return *MainWindow::Instance()->flyReward; }
    // A null control counts as hidden. The test looks at the whole parent chain, so a control that
    // is active itself but sits under an inactive panel is hidden too.
    static bool Shown(const engine::Component* control) {
        return control != nullptr && control->gameObject().activeInHierarchy();
    }
    // Expected amounts go through the game's own formatter with fixed settings, so the tests
    // compare which amount is shown and do not spell out its abbreviations.
    static std::string Money(double amount) { return AcNumMgr::Instance().ACNum(amount, false, 3); }
    // Icons that have landed go back to a pool, so an icon object may exist without flying.
    // Counting the active ones gives the number on screen now.
    static int FlyingIcons() {
        std::vector<FxCoinProxy*> icons;
        engine::Scene::Active()->FindObjectsOfType(icons);
        int active = 0;
        for (const FxCoinProxy* icon : icons)
            active += icon->gameObject().activeInHierarchy() ? 1 : 0;
        return active;
    }
};

// What RefreshBtn and RefreshNewFloorTip show for a state of the economy, the scene and the camera.
struct ButtonCase {
    const char* name;
    int factory;     // 0: the current world's last factory
    double income;   // total income per second
    double gold;     // in the wallet
    bool inPortal;   // the portal view is shown
    bool cameraFar;  // the camera aims more than two floor steps below the top
    // The expected results. `production` stands for five buttons at once (shop, spin, collect,
    // mission, multiplier) and, inverted, for the first-floor hint.
    bool next, pre, portal, production, newFloor;
};

// Neighbouring rows isolate one condition. Rows two and three differ only in the camera, rows two
// and four only in the gold, and each change alone hides the new-floor button. The first portal
// row has income, gold and a low camera, so there the portal view is what hides it.
const ButtonCase kButtonCases[] = {
    {"nothing produced yet", 1, 0.0, 0.0, false, true, true, false, false, false, false},
    {"producing, floor affordable, camera low", 1, 6.0, 1e9, false, true, true, false, false, true, true},
    {"camera within two floors of the top", 1, 6.0, 1e9, false, false, true, false, false, true, false},
    {"floor not affordable", 1, 6.0, 0.0, false, true, true, false, false, true, false},
    {"a factory in the middle", 2, 6.0, 0.0, false, true, true, true, false, true, false},
    {"the world's last factory", 0, 6.0, 0.0, false, true, false, true, true, true, false},
    {"the portal view", 0, 6.0, 1e9, true, true, false, true, false, true, false},
    {"the portal view without income", 0, 0.0, 0.0, true, true, false, true, false, false, false},
};

// The floor number in the seeded key is factory * 10 - 9, so factories 1 to 5 get floors 1, 11,
// 21, 31 and 41, for example "2_Floor_11". The rows then run one after another on a single game,
// each setting all of its inputs again.
TEST_F(MainScreenTest, ControlsFollowIncomeNeighboursPortalAndCamera) {
    // The first four factories of the first world have a floor; the fifth, its last, too: a portal world.
    for (int factory = 1; factory <= 5; ++factory)
        store.SetInt(std::to_string(factory) + "_Floor_" + std::to_string(factory * 10 - 9), 1);
    Start();
    FactoryMgr& factories = FactoryMgr::Instance();
    ASSERT_NE(factories.refWorld, nullptr);
    ASSERT_TRUE(factories.HasPortal());
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.name);
        factories.SetCurFactoryID(c.factory != 0 ? c.factory : factories.refWorld->EndFactory);
        // Adding the difference sets the wallet to the row's amount whatever the row before left:
        // going from 1e9 to 0 adds -1e9.
        CurrencyMgr::Instance().AddCoin(c.gold - CurrencyMgr::Instance().Gold());
        // The income is written straight into the model. No frame runs between here and the
        // checks, so the game does not get to recompute it or move the camera.
        factories.secondIncome = c.income;
        FactoryCtrl::inPortal = c.inPortal;
        CameraCtrl& camera = CameraCtrl::Instance();
        // The top is placed relative to the camera's present target: 3 floor steps above it counts
        // as far, 1.5 steps as near. The two values lie on either side of the two-step limit.
        camera.highest = camera.targetPos.y + (c.cameraFar ? 3.0f : 1.5f) * camera.perFloorHeight;
        Main().RefreshBtn();
        Main().RefreshNewFloorTip();
        MainWindow& m = Main();
        EXPECT_EQ(Shown(m.btnNext), c.next);
        EXPECT_EQ(Shown(m.btnPre), c.pre);
        EXPECT_EQ(Shown(m.btnPortal), c.portal);
        for (const engine::Button* button : {m.btnShop, m.btnSpin, m.btnCollect, m.btnMission, m.btnMultiple})
            EXPECT_EQ(Shown(button), c.production) << button->gameObject().name();
        // The panel of a game that produces nothing yet says where to start instead.
        ASSERT_NE(m.firstFloorHint, nullptr);
        EXPECT_EQ(m.firstFloorHint->activeInHierarchy(), !c.production);
        EXPECT_EQ(app::GameDumpJson()["hud"]["shown"]["firstFloorHint"], !c.production);
        EXPECT_EQ(Shown(m.btnNewFloor), c.newFloor);
        // These two do not depend on the row's inputs and stay visible in all of them, the portal
        // view included.
        EXPECT_TRUE(Shown(m.btnSetting));
        EXPECT_TRUE(Shown(m.btnSign));
    }
}

// Unlike the table test, this one calls no refresh method itself: the hint has to follow the
// camera through the ordinary frame update.
TEST_F(MainScreenTest, TheNewFloorHintHidesOnTheFrameTheCameraNearsTheTop) {
    store.SetInt("1_Floor_1", 1);
    store.SetString("Gold", "1000000000");
    Start();
    CameraCtrl& camera = CameraCtrl::Instance();
    // Four floor steps to the top is beyond the two-step limit, and the seeded gold pays for a
    // floor, so a single frame must bring the hint up.
    camera.highest = camera.targetPos.y + 4.0f * camera.perFloorHeight;
    Run(kDt);
    EXPECT_TRUE(Shown(Main().btnNewFloor));
    Script("click Win_MainWindow/Root/btnNewFloor\nframes 1\n");  // the camera glides to the top
    // `targetPos` is where the camera is heading, so it equals the top as soon as the click is
    // handled, even if the picture is still gliding there.
    EXPECT_FLOAT_EQ(camera.targetPos.y, camera.highest);
    EXPECT_FALSE(Shown(Main().btnNewFloor));
}

TEST_F(MainScreenTest, CollectingMovesThePoolToTheWalletClearsThePileAndSpraysCoins) {
    store.SetInt("1_Floor_1", 1);
    Start();
    // Forty seconds of play fill the pool and stack up products. The pile must hold more than
    // three, or finding at most two at the end would prove nothing about clearing.
    Run(40.0f);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
    const double pool = factory.Coin();
    ASSERT_GT(pool, 0.0);
    const size_t pile = FactoryCtrl::Instance().CurView()->endProductViewsList.size();
    ASSERT_GT(pile, 3u) << "a pile to clear";
    EXPECT_EQ(Main().txtCoin->text(), Money(pool));
    // Pool and wallet are both noted before the click, because collecting empties the one into the
    // other and the sum could not be rebuilt afterwards.
    const double gold = CurrencyMgr::Instance().Gold();

    // The script has no frames or wait after the click. The exact sums below need that, since
    // further production would put new coins into the pool.
    Script("click Win_MainWindow/Root/BG/BtnCollect\n");
    EXPECT_DOUBLE_EQ(factory.Coin(), 0.0);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + pool);
    EXPECT_EQ(Main().txtCoin->text(), "0");
    EXPECT_EQ(Top().txtCurrency->text(), Money(gold + pool));
    EXPECT_EQ(FlyingIcons(), MainWindow::kCollectFlyCount) << "coins fly to the gold pill";
    const nlohmann::json dump = app::GameDumpJson();
    EXPECT_EQ(dump["hud"]["gold"], Money(gold + pool));
    EXPECT_EQ(dump["hud"]["coin"], "0");
    bool listed = false;
    for (const nlohmann::json& entry : dump["texts"]) {
        // The match is on the end of the path, so whatever stands above the window in the scene
        // tree does not matter. `listed` makes the test fail if no entry matched, where the loop
        // alone would pass silently.
        if (entry["path"].get<std::string>().ends_with("Win_TopDataWindow/Root/up/BG/Coin/Text")) {
            EXPECT_EQ(entry["text"], Money(gold + pool));
            listed = true;
        }
    }
    EXPECT_TRUE(listed) << "the dump lists the gold pill's text by path";
    Run(3.0f);
    EXPECT_LE(FactoryCtrl::Instance().CurView()->endProductViewsList.size(), 2u)
        << "the pile is cleared, a product a frame (and new ones land on it)";
    EXPECT_EQ(FlyingIcons(), 0) << "the coins have landed";
}

TEST_F(MainScreenTest, CollectingAnEmptyPoolClearsThePileAndCreditsNothing) {
    store.SetInt("1_Floor_1", 1);
    Start();
    Run(40.0f);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
    factory.SetCoin(0.0);  // the pile stands, the pool is empty
    ASSERT_GT(FactoryCtrl::Instance().CurView()->endProductViewsList.size(), 3u);
    const double gold = CurrencyMgr::Instance().Gold();
    // The count is taken before the click and compared right after it, so icons already in the air
    // for another reason do not disturb the check.
    const int icons = FlyingIcons();
    Script("click Win_MainWindow/Root/BG/BtnCollect\n");
    EXPECT_EQ(FlyingIcons(), icons) << "nothing flies";
    Run(3.0f);
    // The wallet is read again after three seconds. A credit that came late, when coins would have
    // landed, would show up here.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
    EXPECT_LE(FactoryCtrl::Instance().CurView()->endProductViewsList.size(), 2u);
}

TEST_F(MainScreenTest, TheCurrencyPillsShowTheWalletAtStartAndFollowIt) {
    store.SetString("Gold", "1500");
    store.SetString("Diamond", "75");
    Start();
    EXPECT_EQ(Top().txtCurrency->text(), Money(1500));
    EXPECT_EQ(Top().txtDiamond->text(), "75");
    // 1500 + 2500 = 4000. No frame runs before the check, so the pill has to be refreshed as part
    // of the change to the wallet.
    CurrencyMgr::Instance().AddCoin(2500.0);
    EXPECT_EQ(Top().txtCurrency->text(), Money(4000));
    EXPECT_TRUE(engine::Tweens::IsTweening(Top().imgCoin->gameObject()))
        << "the icon swells as gold comes in";
    // Half a second is enough for the swell to end, and the icon must be back at scale 1. A
    // leftover scale would make it grow with each gain.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Top().imgCoin->transform().localScale().x, 1.0f) << "and settles";
    CurrencyMgr::Instance().AddDiamond(-25.0);
    EXPECT_EQ(Top().txtDiamond->text(), "50");
    // Spending refreshes too, without the swell, and the close control stays hidden until a window asks.
    CurrencyMgr::Instance().AddCoin(-4000.0);
    EXPECT_EQ(Top().txtCurrency->text(), "0");
    EXPECT_FALSE(engine::Tweens::IsTweening(Top().imgCoin->gameObject()));
    EXPECT_FALSE(Shown(Top().btnClose));
}

TEST_F(MainScreenTest, ShowFlyCoinSpraysTheCurrencysIconToItsPill) {
    Start();
    const int before = FlyingIcons();
    // The message carries the currency, a point and the number of icons. The vector and the
    // int32_t are spelled out, so the argument types do not hang on implicit conversions.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, glm::vec3{0.0f}, int32_t{20});
    EXPECT_EQ(FlyingIcons(), before + 20);
    Run(3.0f);
    EXPECT_EQ(FlyingIcons(), before) << "every icon lands and goes back to the pool";
}

// A stored "CEOLv_" key with a level of at least 1 makes that CEO hired. CEO 2 is left out at
// first, so hiring it later has to insert a row between two existing ones.
TEST_F(MainScreenTest, HiredCEOsGetARowEachAndTheTimersSitUnderTheLast) {
    store.SetInt("CEOLv_1", 1);
    store.SetInt("CEOLv_3", 2);
    Start();
    CEOPanel& panel = Main().ceoPanel;
    ASSERT_EQ(panel.ceoCount, 2);
    // Addresses are compared, not contents: the row must refer to the very entry that the
    // reference table hands out.
    EXPECT_EQ(&panel.viewList[0]->info->refCEO, RefCEO::GetRef(1));
    EXPECT_EQ(&panel.viewList[1]->info->refCEO, RefCEO::GetRef(3));
    EXPECT_TRUE(panel.viewList[1]->go->activeSelf());

    // A lambda, because the position has to be read afresh after the third hire moves the panel.
    const auto timerY = [&] {
        return engine::RectTransform::Of(*Main().timePanel.root)->anchoredPosition().y;
    };
    const float panelY = engine::RectTransform::Of(*panel.root)->anchoredPosition().y;
    // One row is the cell height plus the gap. The timers sit 1 + ceoCount rows below the panel's
    // own position, so two CEOs give 3 steps and three give 4. The sign is minus because y grows
    // upwards.
    const float step = panel.gridLayout->cellSize().y + panel.gridLayout->spacing().y;
    EXPECT_FLOAT_EQ(timerY(), panelY - 3.0f * step) << "three rows down: the list button and two CEOs";

    CEOMgr::Instance().GetInfo(2)->Upgrade(true);  // hired: a third row, and the timers move down
    ASSERT_EQ(panel.ceoCount, 3);
    EXPECT_EQ(&panel.viewList[1]->info->refCEO, RefCEO::GetRef(2)) << "rows follow the list's order";
    EXPECT_FLOAT_EQ(timerY(), panelY - 4.0f * step);

    CEOInfo* opened = nullptr;
    // This replaces the opener, so the click records which CEO was passed on instead of opening
    // the upgrade window. The capture is by reference, which the fixture's reset cleans up.
    HudOpeners::Installed().openCEOUpgrade = [&](CEOInfo& info) { opened = &info; };
    Script("click Win_MainWindow/Root/LeftPanel/CEO/Ceo01/BtnCeo\n");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(&opened->refCEO, RefCEO::GetRef(1));
}

TEST_F(MainScreenTest, BonusTimersShowWhenTheModelStartsThemAndCountDown) {
    store.SetInt("1_Floor_1", 1);
    Start();
    TimeProgressPanel& timers = Main().timePanel;
    for (const auto& view : timers.viewList)
        EXPECT_FALSE(view->go->activeSelf());
    // The bonus is started by message, as the game does it, and the timer view must react without
    // a frame in between. The text starts at 600 s, "10:00", and five seconds later reads 595 s,
    // "09:55".
    Send::SendMsg(SendType::OpenAutoCollect);
    TimeProgressView& collect = *timers.GetTimerView(FlyRewardType::AutoCollect);
    EXPECT_TRUE(collect.go->activeSelf());
    EXPECT_EQ(collect.txtTime->text(), "10:00");
    EXPECT_FALSE(timers.GetTimerView(FlyRewardType::Boost)->go->activeSelf());
    Run(5.0f);
    EXPECT_EQ(collect.txtTime->text(), "09:55");
    // The second bonus starts while the first is running. It gets its own view and its own full
    // time, 300 s shown as "05:00".
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(timers.GetTimerView(FlyRewardType::Boost)->go->activeSelf());
    EXPECT_EQ(timers.GetTimerView(FlyRewardType::Boost)->txtTime->text(), "05:00");
}

TEST_F(MainScreenTest, EveryPressDipsItsControlAndClicksAtOnce) {
    store.SetInt("1_Floor_1", 1);
    Start();
    Run(0.5f);  // past the sound guard of the start
    for (engine::Button* button : {Main().btnShop, Main().btnCollect, Main().btnSpin, Top().btnAddMoney}) {
        // The record of earlier click sounds is erased, so the count of 1 below can only come from
        // this press.
        SoundMgr::Instance().playRecord.erase("click");
        // This finds a screen point where a press really reaches the button. If something covers
        // it, the test stops with the reason instead of reporting a missing dip.
        const engine::ClickCheck check = engine::FindClickTarget(button->gameObject());
        ASSERT_TRUE(check.reachable) << check.reason;
        // Only the press is sent here. Scale and sound are checked before the release, so both
        // must come from the pointer going down.
        engine::UiEvents::PointerDown(check.screenPoint);
        EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-4f) << button->gameObject().Path();
        EXPECT_EQ(SoundMgr::Instance().playRecord.count("click"), 1u) << button->gameObject().Path();
        engine::UiEvents::PointerUp(glm::vec2{-100.0f, -100.0f});  // released away: no click
        Run(kDt);
    }
}

// No fixture is needed, as MultipleText is static and works on the number alone. Multipliers up to
// 1 give an empty label, and a whole number is written without decimals: 2.0 is "x2", 2.5 is
// "x2.5".
TEST(MainWindowText, TheMultiplierLabel) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, ""}, {1.0f, ""}, {2.0f, "x2"}, {2.5f, "x2.5"}, {3.0f, "x3"}};
    for (const auto& [mul, text] : cases)
        EXPECT_EQ(MainWindow::MultipleText(mul), text) << mul;
}

TEST_F(MainScreenTest, TheMultiplierBadgeFollowsTheTotalBoost) {
    store.SetInt("1_Floor_1", 1);
    Start();
    EXPECT_EQ(Main().txtMultiple->text(), "");
    // The field is set by hand and the message is what tells the badge to read it. Label and
    // backing have to change together, or an empty backing would stay on screen at x1.
    BoostMgr::Instance().totalMul = 2.5f;
    Send::SendMsg(SendType::TotalBoostMulChange);
    EXPECT_EQ(Main().txtMultiple->text(), "x2.5");
    EXPECT_TRUE(Main().btnMultiple->gameObject().Find(MainWindow::kMultipleBackName)->activeSelf());
    BoostMgr::Instance().totalMul = 1.0f;
    Send::SendMsg(SendType::TotalBoostMulChange);
    EXPECT_EQ(Main().txtMultiple->text(), "");
    EXPECT_FALSE(Main().btnMultiple->gameObject().Find(MainWindow::kMultipleBackName)->activeSelf());
}

TEST_F(MainScreenTest, TheMissionButtonCountsTheClaimableMissions) {
    store.SetInt("1_Floor_1", 1);
    Start();
    // The count is set directly and MissionTip called as a handler with empty arguments, so the
    // badge depends on the manager's count and not on mission progress. At zero the badge goes
    // away.
    MissionMgr::Instance().completeCount = 2;
    Main().MissionTip(MsgArgs{});
    EXPECT_TRUE(Main().missionTip->activeSelf());
    EXPECT_EQ(Main().txtMissionTip->text(), "2");
    EXPECT_EQ(app::GameDumpJson()["hud"]["shown"]["missionTip"], true);
    MissionMgr::Instance().completeCount = 0;
    Main().MissionTip(MsgArgs{});
    EXPECT_FALSE(Main().missionTip->activeSelf());
}

TEST_F(MainScreenTest, TheBubbleNeedsIncome) {
    Start();
    // This guards the premise: no first floor is seeded, so there is no income. Show() must then
    // leave the bubble inactive and not flying.
    ASSERT_DOUBLE_EQ(FactoryMgr::Instance().secondIncome, 0.0);
    Fly().Show();
    EXPECT_FALSE(Fly().inFly);
    EXPECT_FALSE(Fly().gameObject().activeSelf());
}

TEST_F(MainScreenTest, WithBothBonusesRunningTheBubbleOffersCashWorthFiveMinutesOfIncome) {
    store.SetInt("1_Floor_1", 1);
    Start();
    FactoryMgr& factories = FactoryMgr::Instance();
    // With both switches on, neither bonus may be offered again, so cash is the one kind left.
    factories.autoCollect = true;
    factories.boostOpen = true;
    for (int i = 0; i < 5; ++i) {
        // The income is set anew in each round because frames or Show() might touch it. 120 a
        // second for 300 seconds is 36000, the reward expected below.
        factories.secondIncome = 120.0;
        Fly().Show();
        EXPECT_EQ(Fly().curRewardType, FlyRewardType::Coin);
        EXPECT_DOUBLE_EQ(Fly().reward, 36000.0);
        for (engine::GameObject* picture : Fly().rewardModelList)
            EXPECT_EQ(picture->activeSelf(), picture->name() == "Bonus_3");
    }
}

TEST_F(MainScreenTest, TheBubbleOffersEveryKindThatIsNotRunning) {
    store.SetInt("1_Floor_1", 1);
    Start();
    FactoryMgr& factories = FactoryMgr::Instance();
    // Indexed by the enum's value, so the array must grow if a reward kind is added beyond these
    // three.
    bool seen[3] = {false, false, false};
    factories.boostOpen = true;  // no boost on offer while one runs
    // The kind is picked anew at each Show(), so many rounds are needed to see both remaining
    // kinds. Cash and auto collect must each turn up at least once, boost not at all.
    for (int i = 0; i < 60; ++i) {
        Fly().Show();
        seen[static_cast<int>(Fly().curRewardType)] = true;
        EXPECT_NE(Fly().curRewardType, FlyRewardType::Boost);
        // Auto collect is a switch, not an amount, so the offer carries a reward of 0.
        if (Fly().curRewardType == FlyRewardType::AutoCollect) {
            EXPECT_DOUBLE_EQ(Fly().reward, 0.0);
        }
    }
    EXPECT_TRUE(seen[static_cast<int>(FlyRewardType::Coin)]);
    EXPECT_TRUE(seen[static_cast<int>(FlyRewardType::AutoCollect)]);
}

// Counted from the key press, the checks fall at about 10 s (in flight), 30.5 s (leaving), 33 s
// (gone), 88 s (still gone) and 94 s (back). Changing one Run shifts all the later ones.
TEST_F(MainScreenTest, TheFKeyBringsTheBubbleWhichLeavesAfterThirtySecondsAndComesBackAMinuteLater) {
    store.SetInt("1_Floor_1", 1);
    Start();
    Run(5.0f);  // production has started and the simulated network has a rewarded ad
    ASSERT_GT(FactoryMgr::Instance().secondIncome, 0.0);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
    Script("key f\nframes 1\n");
    ASSERT_TRUE(Fly().inFly);
    EXPECT_TRUE(Fly().gameObject().activeInHierarchy());
    EXPECT_EQ(app::GameDumpJson()["hud"]["flyReward"]["inFly"], true);
    Run(10.0f);
    EXPECT_LT(Fly().Position().x, 3.0f) << "it has come in from the side and wanders";
    Run(20.5f);
    EXPECT_FALSE(Fly().inFly) << "leaves after 30 s";
    // `inFly` is already false while the bubble is still on its way out, and `isRecycle` marks
    // that stretch. The object becomes inactive only when it has left.
    EXPECT_TRUE(Fly().isRecycle);
    Run(2.5f);
    EXPECT_FALSE(Fly().gameObject().activeSelf());
    // This brings the total to 88 s, just short of a minute after the bubble turned to leave. The
    // 6 s that follow carry the clock past it.
    Run(55.0f);
    EXPECT_FALSE(Fly().gameObject().activeSelf()) << "the next offer waits its minute";
    Run(6.0f);
    EXPECT_TRUE(Fly().inFly);
}

TEST_F(MainScreenTest, ATapOnTheBubbleOpensItsOfferEvenWhileItLeaves) {
    store.SetInt("1_Floor_1", 1);
    Start();
    Run(5.0f);
    std::vector<std::pair<FlyRewardType, double>> offers;
    // Recording the offers instead of opening the window keeps the screen free, so the bubble can
    // be tapped a second time in this test.
    HudOpeners::Installed().openFlyReward = [&](FlyRewardType type, double reward) {
        offers.emplace_back(type, reward);
    };
    Fly().Show();
    Run(3.0f);
    Script("click Win_MainWindow/Root/FlyReward/Button\n");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].first, Fly().curRewardType);
    EXPECT_DOUBLE_EQ(offers[0].second, Fly().reward);
    EXPECT_FALSE(Fly().inFly);
    EXPECT_FALSE(Fly().gameObject().activeSelf());

    Fly().Show();
    Run(30.5f);  // leaving now
    // Both conditions matter: the bubble must be leaving and still on screen. Otherwise the second
    // tap would test an ordinary flight, or nothing at all.
    ASSERT_TRUE(Fly().isRecycle);
    ASSERT_TRUE(Fly().gameObject().activeSelf());
    Script("click Win_MainWindow/Root/FlyReward/Button\n");
    EXPECT_EQ(offers.size(), 2u);
    EXPECT_FALSE(Fly().gameObject().activeSelf());
}

TEST_F(MainScreenTest, ATapOnTheBubbleOpensTheFlyRewardWindowWithItsOffer) {
    store.SetInt("1_Floor_1", 1);
    Start();
    Run(5.0f);
    Fly().Show();
    Run(2.5f);
    // Kind and reward are copied before the tap, so the window is compared with the offer that was
    // tapped and not with what the bubble may hold later.
    const FlyRewardType type = Fly().curRewardType;
    const double reward = Fly().reward;
    // No opener is replaced in this test, so the tap goes all the way to the real window. The main
    // window has to stay open underneath.
    Script("click Win_MainWindow/Root/FlyReward/Button\nwait 0.5\n");
    FlyRewardWindow* window = FlyRewardWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->hasOpen);
    EXPECT_EQ(window->curRewardType, type);
    EXPECT_DOUBLE_EQ(window->reward, reward);
    EXPECT_TRUE(Main().hasOpen);
}

}  // namespace
