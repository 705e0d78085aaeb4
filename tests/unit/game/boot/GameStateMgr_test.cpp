/*
 * Checks how game states are switched, both directly and as the result of a scene load.
 * GameStateMgr records the previous and current state, LoadSceneMgr passes through Loading before
 * it reaches the requested state, and entering Main moves BattleMgr from Wait to Game so that
 * frames reach the model. The managers are singletons shared by the whole process, so the fixture
 * resets them after each test. Results are read from the state fields, captured log lines, a boot
 * probe and broadcast messages.
 */
#include "game/boot/GameStateMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "game/boot/BattleCtrl.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/BootProbe.h"
#include "game/boot/LoadSceneMgr.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/MsgArgs.h"
#include "game/foundation/Send.h"
#include "game/foundation/Singleton.h"

namespace {

// No window templates here: the switch logs the missing windows and carries on, which is all these tests
// need.
class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() {
        scene.MakeActive();
        engine::Resources::Clear();
        CoDelegator::Instance();
    }
    // The destructor body runs before the members are destroyed, so the singletons are reset while
    // the scene still exists.
    ~GameStateTest() override { SingletonRegistry::ResetAll(); }

    engine::Scene scene;
};

TEST_F(GameStateTest, SwitchingToTheCurrentStateIsReportedAndDoneAgain) {
    GameStateMgr& states = GameStateMgr::Instance();
    states.SwitchState(GameState::Loading);
    // The capture starts after the first switch, so the missing window error below can come only
    // from the repeated one.
    engine::LogCapture log;
    states.SwitchState(GameState::Loading);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(states.preState, GameState::Loading);
    EXPECT_EQ(states.curState, GameState::Loading);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "open window fail window is null LoadingWindow"))
        << "the loading window is asked for again";
}

TEST_F(GameStateTest, AStateOutsideTheEnumerationIsReportedByNumber) {
    engine::LogCapture log;
    GameStateMgr::Instance().SwitchState(static_cast<GameState>(9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Undefined:9"));
    // The unknown value is logged but still becomes the current state.
    EXPECT_EQ(GameStateMgr::Instance().curState, static_cast<GameState>(9));
}

TEST_F(GameStateTest, EnteringMainOpensTheGateOnce) {
    BootProbe probe;
    ScopedBootProbe installed(probe);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
    BattleCtrl::Instance();
    // BattleCtrl exists by now, yet a frame in the Wait state does not reach the model.
    scene.Tick(0.1f);
    EXPECT_EQ(probe.modelFrames, 0);
    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(probe.battlesStarted, 1);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // Only the two ticks after entering Main count; the one made while waiting added nothing.
    EXPECT_EQ(probe.modelFrames, 2);
}

struct ProgressRecorder {
    // The handler is built from a function address fixed at compile time and carries no object, so
    // the values go to static storage, which has to be cleared before use.
    static inline std::vector<float> seen;
    static void OnProgress(const MsgArgs& args) { seen.push_back(args.Get<float>(0)); }
};

TEST_F(GameStateTest, AnAsynchronousSceneLoadPostsProgressEachFrameButNotItsEnd) {
    engine::Resources::AddTemplate("Scene/Extra", R"({"children": [{"name": "ExtraRoot"}]})");
    ProgressRecorder::seen.clear();
    const auto handler = BroadcastCallBack::Function<&ProgressRecorder::OnProgress>();
    Send::RegisterMsg(SendType::LoadingProgress, handler);
    LoadSceneMgr::Instance().LoadScene("Extra", GameState::Battle, false);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    for (int i = 0; i < 5; ++i)
        scene.Tick(0.1f);
    Send::UnregisterMsg(SendType::LoadingProgress, handler);
    // Five ticks yield just two posts, 0 and 0.9. A listener never sees 1.0 and must take the end
    // of loading from the state change.
    EXPECT_EQ(ProgressRecorder::seen, (std::vector<float>{0.0f, 0.9f}));
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_NE(scene.Find("ExtraRoot"), nullptr);
}

TEST_F(GameStateTest, ASynchronousSceneLoadSwitchesAtOnce) {
    engine::Resources::AddTemplate("Scene/Extra", R"({"children": [{"name": "ExtraRoot"}]})");
    LoadSceneMgr::Instance().LoadScene("Extra", GameState::GameOver, true);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    // No frame has been ticked, yet Loading is the state that was left for GameOver.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_NE(scene.Find("ExtraRoot"), nullptr);
}

}  // namespace
