// The game's start-up with the real assets: loading window, managers, the main state and the save step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameDump.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/BootProbe.h"
#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/foundation/Singleton.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/ui/core/WindowMgr.h"

#include <nlohmann/json.hpp>

namespace {

// One frame in seconds. The expectations below count in these steps, so a change here shifts how
// many frames a Run takes.
constexpr float kDt = 0.1f;

// Holds a session on an in-memory store, built but not yet stepped. A test that needs saved
// progress writes it to store before its first Run.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        // Engine time is global and outlives a test, so it is set back before the session is
        // built.
        engine::Time::Reset();
        app::SessionOptions options;
        options.firstScene = "Scene/Main";
        session = std::make_unique<app::GameSession>(store, options);
    }
    ~StartupTest() override {
        // Members are destroyed after this body ends, so without the explicit reset the session
        // would still be alive while the tables and singletons are cleared.
        session.reset();
        RefDataMgr::ClearAll();
        SingletonRegistry::ResetAll();
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 2.7 s over 0.1 s should be 27, but a float
        // quotient just below that would be cut to 26.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i)
            session->Step(kDt);
    }
    bool IsOpen(const std::string& name) const {
        const auto& open = WindowMgr::Instance().openList;
        return std::find(open.begin(), open.end(), name) != open.end();
    }

    BootProbe probe;
    // Order matters here: the probe exists before it is installed, and both it and the store exist
    // before the session that the constructor body creates.
    ScopedBootProbe installedProbe{probe};
    engine::MemoryKeyValueStore store;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(StartupTest, LoadingHoldsThreeSecondsThenEntersMainExactlyOnce) {
    engine::LogCapture log;
    ASSERT_TRUE(session->started());
    Run(0.1f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    EXPECT_TRUE(Launch::Instance().init) << "the tables load within the first frame";
    EXPECT_NE(RefFloor::GetRef(1), nullptr);

    // Brings the total to 2.8 s, still short of the three seconds.
    Run(2.7f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
    EXPECT_EQ(probe.modelFrames, 0) << "the factory model stays still while loading";
    engine::GameObject* fill =
        session->scene().Find("UIRoot/SystemCanvas/Win_LoadingWindow/Root/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    // The window opens during the first frame, after that frame's updates: its clock is one frame behind.
    EXPECT_NEAR(fill->GetComponent<engine::Image>()->fillAmount(), 2.7f / 3.0f, 0.01f);

    // Brings the total to 3.3 s, so the minimum time has passed.
    Run(0.5f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

    // Runs on well past the change of state, so a second LoadingComplete or a second battle start
    // would show in the counts.
    Run(5.0f);
    const auto records = log.Records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const engine::LogRecord& r) { return r.text == "LoadingComplete"; }),
              1);
    EXPECT_EQ(probe.battlesStarted, 1);
    // Five seconds of play are 50 frames; 40 leaves room without pinning the exact number.
    EXPECT_GT(probe.modelFrames, 40);
    for (const engine::LogRecord& r : records) {
        EXPECT_NE(r.level, engine::LogLevel::Error) << "a clean start logs no error: " << r.text;
    }
}

TEST_F(StartupTest, LoadingWaitsForTheManagersEvenAfterItsMinimumTime) {
    Run(0.1f);
    Launch::Instance().init = false;  // as if the managers were still starting
    // With the first frame this makes 6.1 s, about twice the minimum, so time alone cannot be what
    // ends the loading.
    Run(6.0f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    Launch::Instance().init = true;
    // A single frame must be enough once the managers are ready.
    Run(0.1f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}

TEST_F(StartupTest, SavesOnFocusLossOnQuitAndEveryTenSecondsButNotOnFocusGain) {
    Run(3.5f);
    // Saves made during the start are taken as the baseline, so their number does not matter.
    const int afterStart = probe.saves;
    session->Focus(true);
    EXPECT_EQ(probe.saves, afterStart);
    session->Focus(false);
    EXPECT_EQ(probe.saves, afterStart + 1);

    const int beforeWait = probe.saves;
    Run(10.0f);
    EXPECT_EQ(probe.saves, beforeWait + 1);

    const int beforeQuit = probe.saves;
    session->Quit();
    // The second call must not save again: the count below rises by one for both.
    session->Quit();
    EXPECT_EQ(probe.saves, beforeQuit + 1);
}

// Leaving stamps the time (and the boosts' last save), coming back pays the pools their share of the time
// away; while the game plays (in front or in a background window) its ten-second save moves the stamp on, so
// neither a return nor a killed run is paid for the time it was played. Time without frames (the machine
// asleep) is paid at the next frame.
TEST_F(StartupTest, LeavingAndComingBackPayTheTimeAwayAndAKilledRunCountsFromItsLastSave) {
    // This clock moves when the test advances it, not when frames run. That separates time away
    // from time played.
    engine::FakeClock clock;
    engine::ScopedClock installed(clock);
    const int64_t start = 1'700'000'000;
    store.SetInt("1_Floor_1", 1);
    Run(3.5f);
    ASSERT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start));  // the start is a return

    // Stamps below add up the advances: 40 at leaving, then 100 more for the return at 140.
    clock.AdvanceSeconds(40);
    session->Focus(false);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start + 40));
    EXPECT_EQ(store.GetString("BoostLastTime_Boost_x2", ""), std::to_string(start + 40));
    const double pool = FactoryMgr::Instance().GetInfo(1)->Coin();
    clock.AdvanceSeconds(100);
    session->Focus(true);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start + 140));
    const double income = FactoryMgr::Instance().secondIncome;
    // The pool gains a tenth of the income of the 100 s away: with an income of 5 a second that is
    // 50 coins.
    EXPECT_NEAR(FactoryMgr::Instance().GetInfo(1)->Coin(), pool + income * 100 * 0.1, 1e-3);

    // The clock jumps first and the frames follow, so the save falling within the ten seconds
    // stamps 40 + 100 + 10 = 150. Leaving at the same clock time then leaves the stamp unchanged.
    clock.AdvanceSeconds(10);
    Run(10.0f);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start + 150));
    session->Focus(false);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start + 150));
    // Clock and frames advance together here, 40 times 0.25 s, as they do when the game keeps
    // running in the background.
    for (int i = 0; i < 40; ++i) {  // ten seconds of background frames
        clock.AdvanceSeconds(0.25);
        session->Step(0.25f);
    }
    // The save step that fell among them stored how far they had played.
    EXPECT_GT(std::stoll(store.GetString("OfflineDate", "0")), start + 150);
    // Taken before focus returns and compared exactly afterwards, so even a small payment for the
    // background time would fail the test.
    const double played = FactoryMgr::Instance().GetInfo(1)->Coin();
    session->Focus(true);
    EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), played) << "the background time was played";

    // The clock jumps 30 s with no frames between. The next step must notice the gap, pay for it
    // and stamp 150 + 10 + 30 = 190.
    clock.AdvanceSeconds(30);
    session->Step(0.25f);
    EXPECT_EQ(store.GetString("OfflineDate", ""), std::to_string(start + 190));
    // A lower bound, since the frame itself may add production to the pool; the small allowance
    // covers rounding.
    EXPECT_GE(FactoryMgr::Instance().GetInfo(1)->Coin(), played + income * 30 * 0.1 - 1e-3);
}

TEST_F(StartupTest, AScriptClicksTheCollectButtonLikeAPlayersTap) {
    store.SetInt("1_Floor_1", 1);  // production runs, so the collect button shows
    Run(3.5f);
    engine::GameObject* control =
        session->scene().Find("UIRoot/NormalCanvas/Win_MainWindow/Root/BG/BtnCollect");
    ASSERT_NE(control, nullptr);
    int clicks = 0;
    // Counting on the button itself shows that the click reached its handler, which the runner's
    // success alone would not.
    control->GetComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
    std::string error;
    auto script = app::ParseScript("click Win_MainWindow/Root/BG/BtnCollect\n", error);
    ASSERT_TRUE(script) << error;
    app::ScriptRunner runner(*session, kDt);
    ASSERT_TRUE(runner.Run(*script, error)) << error;
    EXPECT_EQ(clicks, 1);
}

TEST_F(StartupTest, AClickOnTheHiddenTopBarCloseControlFails) {
    Run(3.5f);
    std::string error;
    auto script = app::ParseScript("click Win_TopDataWindow/Root/up/btnClose\n", error);
    ASSERT_TRUE(script) << error;
    app::ScriptRunner runner(*session, kDt);
    EXPECT_FALSE(runner.Run(*script, error));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
    // The refused click must not have closed the window.
    EXPECT_TRUE(IsOpen("TopDataWindow"));
}

TEST_F(StartupTest, AClickOnAHiddenControlFailsAndSaysWhy) {
    Run(3.5f);
    std::string error;
    auto script = app::ParseScript("wait 0.5\nclick Win_LoadingWindow/Root/Tip\n", error);
    ASSERT_TRUE(script) << error;
    app::ScriptRunner runner(*session, kDt);
    EXPECT_FALSE(runner.Run(*script, error));
    // rfind from position 0 can match at the very start alone, so this tests for a prefix.
    EXPECT_EQ(error.rfind("script line 2: click: ", 0), 0u) << error;
    EXPECT_NE(error.find("cannot be clicked"), std::string::npos) << error;
}

TEST_F(StartupTest, AScriptOpensAndClosesWindowsByNameAndTheDumpListsTheirTexts) {
    Run(3.5f);
    std::string error;
    auto script = app::ParseScript("open PauseWindow\nopen PauseWindow\n", error);
    ASSERT_TRUE(script) << error;
    app::ScriptRunner runner(*session, kDt);
    ASSERT_TRUE(runner.Run(*script, error)) << error;
    EXPECT_EQ(WindowMgr::Instance().openList,
              (std::vector<std::string>{"MainWindow", "TopDataWindow", "PauseWindow"}))
        << "opening an open window again changes nothing";

    const nlohmann::json dump = app::GameDumpJson();
    std::vector<std::string> pauseTexts;
    for (const nlohmann::json& entry : dump["texts"]) {
        // Gathered in dump order, and the comparison after the loop depends on that order. It also
        // proves that the window's texts were found at all, which the check on the path cannot do.
        if (entry["window"] == "PauseWindow") pauseTexts.push_back(entry["text"]);
        if (entry["path"] == "UIRoot/ModalCanvas/Win_PauseWindow/Root/BG/Title") {
            EXPECT_EQ(entry["text"], "Paused");
        }
    }
    EXPECT_EQ(pauseTexts, (std::vector<std::string>{"Paused", "Tap outside to resume"}));
    for (const nlohmann::json& entry : dump["texts"]) {
        EXPECT_NE(entry["window"], "LoadingWindow") << "a closed window's texts are not listed";
    }

    // The same runner takes a second script, continuing from the state the first one left.
    script = app::ParseScript("close PauseWindow\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(runner.Run(*script, error)) << error;
    EXPECT_FALSE(IsOpen("PauseWindow"));
    const nlohmann::json after = app::GameDumpJson();  // kept: a loop over a temporary's part would dangle
    for (const nlohmann::json& entry : after["texts"]) {
        EXPECT_NE(entry["window"], "PauseWindow");
    }
}

TEST_F(StartupTest, OpeningAMissingWindowOrClosingAClosedOneFailsTheScript) {
    Run(3.5f);
    struct Case {
        const char* script;
        const char* expected;
    };
    // An unknown name and a known window that is not open get different messages.
    const Case cases[] = {
        {"open NoSuchWindow\n", "script line 1: open: no window \"NoSuchWindow\""},
        {"close NoSuchWindow\n", "script line 1: close: no window \"NoSuchWindow\""},
        {"close PauseWindow\n", "script line 1: close: window \"PauseWindow\" is not open"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        std::string error;
        auto script = app::ParseScript(c.script, error);
        ASSERT_TRUE(script) << error;
        app::ScriptRunner runner(*session, kDt);
        EXPECT_FALSE(runner.Run(*script, error)) << c.script;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    // None of the refused scripts may have changed the open windows.
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
}

}  // namespace
