// The comfort features on the running game: the number notation switch in the settings and the statistics
// window with its chart, driven by scripts as a player's clicks and read back from the dump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SettingsMgr.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/StatsHistory.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FxCoinProxy.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/input/KeyboardNav.h"
#include "unit/app/GameWindowTestBed.h"

namespace {

// Runs the game inside the test process. A test first writes the saved values it needs into the
// store, then calls Start, drives the game with Script and reads the result from the dump, the
// store or the game's objects.
class ComfortTest : public app_test::GameWindowsTest {
protected:
    // Comes after the test's own writes to the store, so that the game finds them when it starts.
    void Start() {
        // Today's sign-in has been offered: the calendar window would otherwise cover the main screen.
        const int64_t now = clock.NowUtcNanos() / 1'000'000'000;
        // The day number is the local time in seconds divided by the length of a day: a stamp of
        // 1800000000 with no offset gives 20833.
        store.SetInt("SignAutoOpenDay", static_cast<int>((now + clock.LocalOffsetSeconds(now)) / 86400));
        GameWindowsTest::Start();
    }

    // Every text the dump shows a player: window texts, the main screen's and the floors' overlays.
    static std::vector<std::string> ShownTexts() {
        // The dump is built anew on each call, so the texts are those of this moment. A caller has
        // to ask again after a script.
        const nlohmann::json dump = app::GameDumpJson();
        std::vector<std::string> out;
        for (const nlohmann::json& entry : dump["texts"])
            out.push_back(entry["text"]);
        // Walks objects and arrays down to their strings, taking values and not keys. It is a
        // std::function because a lambda cannot call itself by name.
        const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.is_string()) out.push_back(node);
            if (node.is_object() || node.is_array())
                for (const nlohmann::json& child : node)
                    walk(child);
        };
        walk(dump["hud"]);
        walk(dump["scene"]);
        return out;
    }
    // Counts texts, not amounts: a text holding two of them adds one.
    static int Matching(const std::vector<std::string>& texts, const std::regex& pattern) {
        int n = 0;
        for (const std::string& text : texts)
            n += std::regex_search(text, pattern) ? 1 : 0;
        return n;
    }
};

// Starts with letters, steps the switch through its three notations and back to letters, and
// checks the shown texts after each click.
TEST_F(ComfortTest, TheNotationSwitchRewritesEveryShownAmountAtOnceAndIsKept) {
    store.SetString("Gold", "2500000");
    store.SetString("Diamond", "12000");
    store.SetString("Factory1_Coin", "1234567");
    store.SetInt("1_Floor_1", 40);
    store.SetInt("1_Floor_2", 25);
    Start();
    // An amount with a unit letter ("2.5M", "13.4K/s") against one with an exponent ("2.5e6").
    const std::regex letters("(^|[^A-Za-z0-9.])[0-9]+(\\.[0-9]+)?[KMBT]($|/s)");
    // The start of the pattern keeps it from matching inside a word or a longer number, and its
    // end accepts just the end of the text or "/s". So "13.4e3/s" counts and "x2.5e6" does not.
    const std::regex exponent("(^|[^A-Za-z0-9.])[0-9]+(\\.[0-9]+)?e[0-9]+($|/s)");
    const int amounts = Matching(ShownTexts(), letters);
    // Makes the later comparisons mean something: with no amounts on screen, they would hold for a
    // switch that does nothing.
    ASSERT_GE(amounts, 5) << "gold, diamonds, the pool and the floors' costs and incomes";
    EXPECT_EQ(Matching(ShownTexts(), exponent), 0);

    // The second of waiting lets the window open before the click looks for its button.
    Script("open SettingWindow\nwait 1\nclick Win_SettingWindow/Root/BG/rowNotation/btnNotation\n");
    EXPECT_TRUE(Shows("SettingWindow", "Scientific"));
    EXPECT_TRUE(Shows("TopDataWindow", "2.5e6"));
    std::vector<std::string> texts = ShownTexts();
    EXPECT_EQ(Matching(texts, letters), 0) << "every amount follows at once";
    // At least as many, not exactly as many, because the settings window is open now and may add
    // texts of its own.
    EXPECT_GE(Matching(texts, exponent), amounts);
    // The default of -1 tells a value that was not stored from a stored 0.
    EXPECT_EQ(store.GetInt("NumberNotation", -1), 1);
    EXPECT_EQ(app::GameDumpJson()["notation"], "Scientific");

    Script("click Win_SettingWindow/Root/BG/rowNotation/btnNotation\n");
    EXPECT_TRUE(Shows("SettingWindow", "Engineering"));
    // The diamonds show the difference. 12000 is 12e3 here, with an exponent that is a multiple of
    // three, where scientific form gives 1.2e4; the gold reads 2.5e6 in both.
    EXPECT_TRUE(Shows("TopDataWindow", "12e3"));
    Script("click Win_SettingWindow/Root/BG/rowNotation/btnNotation\n");
    EXPECT_TRUE(Shows("SettingWindow", "Letters"));
    // The third click wraps round to the first notation.
    EXPECT_TRUE(Shows("TopDataWindow", "2.5M"));
    EXPECT_EQ(Matching(ShownTexts(), exponent), 0);
}

TEST_F(ComfortTest, TheNotationChosenBeforeIsUsedFromTheStart) {
    // 2 is the engineering notation: 16300000 shows as 16.3e6, where the scientific one would give
    // 1.63e7.
    store.SetInt("NumberNotation", 2);
    store.SetString("Gold", "16300000");
    Start();
    EXPECT_TRUE(Shows("TopDataWindow", "16.3e6"));
}

TEST_F(ComfortTest, TheStatisticsWindowShowsTheFiguresAChartOfTheHistoryAndTheIncomeBreakdown) {
    // A day of play whose income grows tenfold every six hours.
    StatsHistory history;
    // One sample a minute for 1440 minutes. Income is 10^(m/360), so it goes from about 1 to 10^4,
    // while gold rises evenly to 1000 * 1440 = 1.44M.
    for (int64_t m = 1; m <= StatsHistory::kDay; ++m)
        history.Add({m, std::pow(10.0, static_cast<double>(m) / 360.0), 1000.0 * static_cast<double>(m)});
    // The history goes in through its own encoding, so Start reads it as it would from a player's
    // save.
    store.SetString("StatHistory", history.Encode());
    store.SetInt("StatPlayMinutes", static_cast<int>(StatsHistory::kDay));
    store.SetString("StatGoldEarned", "5000000");
    store.SetInt("1_Floor_1", 10);
    store.SetInt("2_Floor_11", 1);
    Start();
    Script("open SettingWindow\nwait 1\nclick Win_SettingWindow/Root/BG/btnStats\nwait 1\n");
    ASSERT_TRUE(IsOpen("StatsWindow"));
    EXPECT_TRUE(Shows("StatsWindow", "5M"));
    EXPECT_TRUE(Shows("StatsWindow", "1d 0h"));
    EXPECT_TRUE(Shows("StatsWindow", "Factory 1"));

    nlohmann::json stats = app::GameDumpJson()["stats"];
    EXPECT_EQ(stats["goldEarned"], 5e6);
    EXPECT_EQ(stats["playMinutes"], StatsHistory::kDay);
    nlohmann::json chart = stats["chart"];
    EXPECT_EQ(chart["shownMinutes"], StatsHistory::kDay);
    EXPECT_EQ(chart["time"], (std::vector<std::string>{"-24h", "-18h", "-12h", "-6h", "now"}));
    // The lowest value drawn is the first income, 10^(1/360) or about 1.006, so the axis begins at
    // the power below it.
    EXPECT_EQ(chart["axis"].front(), "1");
    EXPECT_EQ(chart["axis"].back(), "1M") << "gold reaches 1.44M: the axis ends at the next power";
    // Income rising by a power every six hours is a straight line on the log axis.
    const std::vector<float> income = chart["income"];
    // Enough points for the rising order below to say something about the curve's shape.
    ASSERT_GE(income.size(), 100u);
    for (size_t i = 1; i < income.size(); ++i)
        EXPECT_LE(income[i - 1], income[i]);
    // Two curves, income and gold, each with one segment fewer than it has points: 100 points
    // would give 198 segments.
    EXPECT_EQ(chart["segments"], 2 * (income.size() - 1));
    // The breakdown's shares of the current world add up to the whole.
    double shares = 0.0;
    for (const nlohmann::json& row : stats["breakdown"])
        shares += row["share"].get<double>();
    // The shares are rounded fractions, so their sum may miss 1 by a few last digits.
    EXPECT_NEAR(shares, 1.0, 1e-9);

    Script("click Win_StatsWindow/Root/BG/Chart/btnWeek\n");
    chart = app::GameDumpJson()["stats"]["chart"];
    // The span is what the button asked for and the shown minutes are what the history can fill.
    // With one day recorded they differ.
    EXPECT_EQ(chart["spanMinutes"], StatsHistory::kWeek);
    EXPECT_EQ(chart["shownMinutes"], StatsHistory::kDay) << "a day of history fills the week's picture";
    Script("close StatsWindow\n");
    // The dump carries the chart while its window is open, so its absence shows that the window
    // has gone.
    EXPECT_FALSE(app::GameDumpJson()["stats"].contains("chart"));
}

TEST_F(ComfortTest, TheWelcomeBackWindowReportsWhatHappenedWhileAway) {
    SeedAbsence(2 * 3600);
    // A floor in the second factory as well, so that the report has two shares to list and add up.
    store.SetInt("2_Floor_11", 1);
    Start();
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    const nlohmann::json dump = app::GameDumpJson();
    const nlohmann::json& away = dump["away"];
    // The return comes once loading is done, a few seconds into the run.
    EXPECT_GE(away["awaySeconds"].get<int64_t>(), 2 * 3600);
    // The ten seconds of room cover the loading that passes before the return is worked out.
    EXPECT_LT(away["awaySeconds"].get<int64_t>(), 2 * 3600 + 10);
    // The player was away 7200 s, but five minutes is the cap in this save, so 300 s earn.
    EXPECT_EQ(away["countedSeconds"], 300);
    // The shares are what the pools hold now (they were empty), and add up to the total.
    double pools = 0.0;
    for (const nlohmann::json& factory : dump["factories"])
        pools += factory["pool"].get<double>();
    double shares = 0.0;
    for (const nlohmann::json& share : away["shares"])
        shares += share["amount"].get<double>();
    EXPECT_EQ(away["shares"].size(), 2u);
    EXPECT_DOUBLE_EQ(shares, away["total"].get<double>());
    // The tolerance grows with the amount, since the rounding error of a sum of doubles does too.
    EXPECT_NEAR(shares, pools, 1e-9 * pools);
    const std::vector<std::string> texts = Texts("OfflineWindow");
    // The report is the last text of the window. Reading it needs a window with texts, which the
    // check that it is open stands for.
    const std::string report = texts.back();
    EXPECT_NE(report.find("Away 2h 00m: the first 5m counted (the cap)"), std::string::npos) << report;
    EXPECT_NE(report.find("Hire CEOs with away skills to raise the cap"), std::string::npos) << report;
    EXPECT_NE(report.find("Factory 1: +"), std::string::npos) << report;
    EXPECT_NE(report.find("Factory 2: +"), std::string::npos) << report;
}

TEST_F(ComfortTest, AReturnUnderAMinuteShowsNoReport) {
    // With the few seconds of loading added, 30 s still stays under the minute.
    SeedAbsence(30);
    Start();
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_TRUE(Texts("OfflineWindow").empty());
}

void CloseAllButTheMainScreen() {
    // Goes through a copy, because closing a window may change the open list during the loop.
    for (const std::string& open : std::vector<std::string>(WindowMgr::Instance().openList)) {
        if (open != "MainWindow" && open != "TopDataWindow") WindowMgr::Instance().CloseWindow(open);
    }
}

// The navigator the game runs on its start-up object.
KeyboardNav& Nav() {
    std::vector<KeyboardNav*> navs;
    engine::Scene::Active()->FindObjectsOfType(navs);
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that has to return one.
    EXPECT_EQ(navs.size(), 1u);
    return *navs.front();
}

// Checks each window twice. The first round tabs through its controls and compares their order,
// owner and place; the second opens the window afresh for each control, tabs to it and presses
// Enter.
TEST_F(ComfortTest, TabVisitsEveryButtonOfEveryWindowInReadingOrderAndEnterPressesIt) {
    // Gold, diamonds and built floors give the windows something to offer before the controls are
    // listed.
    store.SetString("Gold", "100000000");
    store.SetString("Diamond", "5000");
    store.SetInt("1_Floor_1", 20);
    store.SetInt("1_Floor_2", 5);
    Start();
    const char* windows[] = {"SettingWindow",  "StatsWindow",     "ShopWindow",      "MissionWindow",
                             "CEOWindow",      "SpinWindow",      "SignWindow",      "KeyHelpWindow",
                             "OfflineWindow",  "RateWindow",      "FlyRewardWindow", "CEOUpgradeWindow",
                             "NewWorldWindow", "NewProductWindow"};
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        Script(std::string("open ") + name + "\nwait 0.5\n");
        ASSERT_TRUE(IsOpen(name));
        const std::vector<engine::Button*> controls = KeyboardNav::Controls();
        ASSERT_FALSE(controls.empty());
        // Every control Tab visits belongs to the window on top, and a full round visits each once.
        // Once the keyboard has been used, a new window starts with its first control focused.
        const size_t first = Nav().Focused() != nullptr ? 1 : 0;
        // Tab moves on from the focused control, so when the first one already has the focus, the
        // round below starts at the second.
        if (first == 1) {
            EXPECT_EQ(Nav().Focused(), controls.front());
        }
        std::set<engine::Button*> seen;
        for (size_t i = 0; i < controls.size(); ++i) {
            Script("key tab\n");
            engine::Button* focused = Nav().Focused();
            ASSERT_NE(focused, nullptr);
            // With three controls and the first already focused, the Tabs reach 1, 2, 0; with
            // nothing focused they reach 0, 1, 2.
            EXPECT_EQ(focused, controls[(i + first) % controls.size()]);
            // A control of a window underneath would have another window's name in its path.
            EXPECT_NE(focused->gameObject().Path().find(std::string("Win_") + name), std::string::npos)
                << focused->gameObject().Path();
            seen.insert(focused);
        }
        // The set drops repeats, so equal sizes mean that no control was visited twice.
        EXPECT_EQ(seen.size(), controls.size());
        // Reading order: no control comes before one that lies wholly above it.
        for (size_t i = 1; i < controls.size(); ++i) {
            const auto a = engine::RectTransform::Of(controls[i - 1]->gameObject())->GetWorldCorners();
            const auto b = engine::RectTransform::Of(controls[i]->gameObject())->GetWorldCorners();
            // Corner 0 is a bottom one and corner 1 a top one, with y growing upwards. So this
            // compares the later control's lower edge with the earlier one's upper edge; controls
            // that overlap in height pass as one row.
            EXPECT_FALSE(b[0].y > a[1].y) << controls[i]->gameObject().Path() << " lies above the one before";
        }
        // With nothing focused at the start, the round ended on the last control and needs one
        // more Tab to wrap. Otherwise its last Tab has wrapped already.
        if (first == 0) Script("key tab\n");
        EXPECT_EQ(Nav().Focused(), controls.front()) << "the round starts again";
        EXPECT_EQ(app::GameDumpJson()["focus"], controls.front()->gameObject().Path());
        // Enter presses each control in turn, reached by Tab from a fresh opening: its listeners run once.
        for (size_t i = 0; i < controls.size(); ++i) {
            // A press can close the window, open another or use up a reward, so each control gets
            // a fresh opening.
            CloseAllButTheMainScreen();
            Script(std::string("wait 0.5\nopen ") + name + "\nwait 0.5\n");
            // Listed again for this opening, as buttons from before the window was closed need not
            // be the ones on screen now.
            const std::vector<engine::Button*> now = KeyboardNav::Controls();
            if (i >= now.size()) break;  // an earlier press took a control away (a claimed reward)
            // The keyboard is in use by now, so the new window opens with control 0 focused and i
            // Tabs lead to control i.
            for (size_t k = 0; k < i; ++k)
                Script("key tab\n");
            ASSERT_EQ(Nav().Focused(), now[i])
                << i << " " << (Nav().Focused() ? Nav().Focused()->gameObject().Path() : "none") << " vs "
                << now[i]->gameObject().Path();
            int presses = 0;
            // The address of the counter serves as the owner's key, by which this listener alone
            // can be taken off again.
            now[i]->onClick.Add(&presses, [&presses] { ++presses; });
            Script("key return\n");
            EXPECT_EQ(presses, 1) << now[i]->gameObject().Path();
            // The listener refers to a local of this loop pass, so it must be gone before that
            // local is.
            now[i]->onClick.RemoveOwner(&presses);
            Script("wait 0.5\n");
        }
        CloseAllButTheMainScreen();
    }
}

// Presses the main screen's keys one after another and checks what each one did in the game, not
// just that it was accepted.
TEST_F(ComfortTest, MainScreenKeysPressTheirControlsAndTheHelpListsThem) {
    store.SetInt("1_Floor_1", 20);
    store.SetString("Factory1_Coin", "5000");
    store.SetInt("1_Floor_11", 0);
    Start();
    Script("key f1\nwait 0.5\n");
    ASSERT_TRUE(IsOpen("KeyHelpWindow"));
    const std::vector<std::string> help = Texts("KeyHelpWindow");
    EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const std::string& t) {
        return t.find("Upgrade the floor in view") != std::string::npos;
    }));
    // The same key closes the help again.
    Script("key f1\nwait 0.5\n");
    EXPECT_FALSE(IsOpen("KeyHelpWindow"));

    const double gold = CurrencyMgr::Instance().Gold();
    Script("key c\nwait 2\n");
    EXPECT_GT(CurrencyMgr::Instance().Gold(), gold) << "c collects the pool";
    const int level = FactoryMgr::Instance().CurFactory()->GetFloorInfo(1)->Lv();
    // More gold than the upgrade can cost at this level, so a level that stays the same means the
    // key failed, not the wallet.
    CurrencyMgr::Instance().SetGold(1e12);
    Script("key u\nwait 0.2\n");
    // Exactly one level: a key press that fired twice would show here.
    EXPECT_EQ(FactoryMgr::Instance().CurFactory()->GetFloorInfo(1)->Lv(), level + 1)
        << "u upgrades the floor in view";
    Script("key s\nwait 0.5\n");
    EXPECT_TRUE(IsOpen("ShopWindow"));
    // Escape clears the shop first, so the next key is pressed on the main screen.
    Script("key escape\nwait 0.5\nkey i\nwait 0.5\n");
    EXPECT_TRUE(IsOpen("StatsWindow"));
    Script("key escape\nwait 0.5\nkey g\nwait 0.5\n");
    EXPECT_TRUE(IsOpen("SettingWindow"));
}

TEST_F(ComfortTest, TheWheelMovesTheCameraUpAndDownTheTower) {
    // Six built floors make a tower tall enough to scroll.
    for (int floor = 1; floor <= 6; ++floor)
        store.SetInt("1_Floor_" + std::to_string(floor), 1);
    Start();
    CameraCtrl& camera = CameraCtrl::Instance();
    const float ground = camera.defaultPos.y;
    // The highest point must lie more than one floor up, or the two-line step below would stop at
    // the top and prove nothing.
    ASSERT_GT(camera.highest, ground + camera.perFloorHeight);
    // The camera rests near the top of a built tower: down to the ground first.
    Script("wheel 360 640 -100\nwait 0.5\n");
    // Compares the target and not the camera's own position, which may still be gliding towards
    // it.
    EXPECT_FLOAT_EQ(camera.targetPos.y, ground) << "never below the ground";
    // Two lines of half a floor each make one whole floor.
    Script("wheel 360 640 2\nwait 0.5\n");
    EXPECT_FLOAT_EQ(camera.targetPos.y, ground + camera.perFloorHeight) << "half a floor a line";
    Script("key pageup\nwait 0.5\n");
    EXPECT_FLOAT_EQ(camera.targetPos.y, camera.highest);
    // A key step is a whole floor, twice the step of a wheel line.
    Script("key down\nwait 0.5\n");
    EXPECT_FLOAT_EQ(camera.targetPos.y, camera.highest - camera.perFloorHeight);
}

int FlyingIcons() {
    std::vector<FxCoinProxy*> icons;
    engine::Scene::Active()->FindObjectsOfType(icons);
    int active = 0;
    // Counts the icons active in the scene, so hidden ones that still exist do not count as
    // flying.
    for (const FxCoinProxy* icon : icons)
        active += icon->gameObject().activeInHierarchy() ? 1 : 0;
    return active;
}

// Shows the glide with full motion first, then turns motion down and repeats the same move.
// Without the first half, a camera that cuts in both settings would pass.
TEST_F(ComfortTest, ReducedMotionCutsTheCameraStillsTheHintsAndDropsTheSpraysButKeepsTheCounters) {
    for (int floor = 1; floor <= 6; ++floor)
        store.SetInt("1_Floor_" + std::to_string(floor), 3);
    store.SetString("Factory1_Coin", "5000");
    Start();
    // With full motion the camera glides: a frame after the key it is on its way.
    CameraCtrl& camera = CameraCtrl::Instance();
    Script("key pageup\nframes 1\n");
    // One frame is too short for the glide to arrive, and the margin rules out a camera that is
    // there but for rounding.
    EXPECT_LT(camera.transform().position().y, camera.targetPos.y - 0.01f);
    // Back at the bottom and at rest, so the second half starts from the same place as the first.
    Script("key pagedown\nwait 2\n");

    Script("open SettingWindow\nwait 1\nclick Win_SettingWindow/Root/BG/rowNotation/btnMotion\n");
    EXPECT_TRUE(Shows("SettingWindow", "Reduced"));
    EXPECT_EQ(store.GetInt("ReducedMotion", -1), 1);
    EXPECT_EQ(app::GameDumpJson()["reducedMotion"], true);
    Script("key escape\nwait 1\n");
    ASSERT_FALSE(IsOpen("SettingWindow"));

    Script("key pageup\nframes 1\n");
    EXPECT_FLOAT_EQ(camera.transform().position().y, camera.targetPos.y) << "a cut, not a glide";
    // A camera at its target could still have a running tween, which the position alone would not
    // show.
    EXPECT_FALSE(engine::Tweens::IsTweening(camera.gameObject())) << "no tween moves the camera";
    Script("key pagedown\nframes 1\n");
    EXPECT_FLOAT_EQ(camera.transform().position().y, camera.defaultPos.y);

    // The new-floor arrow's bob rests.
    engine::Transform* arrow =
        Util::GetChildControl<engine::Transform>(MainWindow::Instance(), MainWindow::kNewFloorIconPath);
    ASSERT_NE(arrow, nullptr);
    const float rest = arrow->localPosition().y;
    Script("wait 0.3\n");
    // A bobbing arrow would have moved in the 0.3 s between the two readings.
    EXPECT_FLOAT_EQ(arrow->localPosition().y, rest);

    // Collecting sprays no icons, and the wallet still gets every coin.
    const double gold = CurrencyMgr::Instance().Gold();
    // Read just before the click, since the wallet is compared with this amount afterwards.
    const double pool = FactoryMgr::Instance().CurFactory()->Coin();
    ASSERT_GT(pool, 0.0);
    Script("click Win_MainWindow/Root/BG/BtnCollect\nframes 2\n");
    EXPECT_EQ(FlyingIcons(), 0);
    // At least the old gold and the pool: the floors may have added to the pool between the
    // reading and the click.
    EXPECT_GE(CurrencyMgr::Instance().Gold(), gold + pool);
}

TEST_F(ComfortTest, LargerTextIsKeptInTheSaveAndAppliedFromTheStart) {
    // Written before the start, so the larger size has to come from the save and not from a click.
    store.SetInt("LargerText", 1);
    Start();
    // The factor belongs to the text class as a whole, not to one label, so a single reading
    // covers the shown texts.
    EXPECT_FLOAT_EQ(engine::Text::sizeFactor(), SettingsMgr::kLargerTextFactor);
    Script("open SettingWindow\nwait 1\nclick Win_SettingWindow/Root/BG/rowNotation/btnText\n");
    EXPECT_TRUE(Shows("SettingWindow", "Normal"));
    EXPECT_FLOAT_EQ(engine::Text::sizeFactor(), 1.0f);
    // Turning it off stores a 0. The default of -1 would show if the row were missing.
    EXPECT_EQ(store.GetInt("LargerText", -1), 0);
}

}  // namespace
