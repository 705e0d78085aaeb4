/*
 * Opens real windows on the progress test bed, sends back presses through BackKeyCtrl and reads
 * from each window's hasOpen flag what the press did. The fixture starts the model and opens
 * MainWindow and TopDataWindow, because the key has nothing to act on without the main screen.
 * Tests then stack more windows on top, press, let some time play and check both what closed and
 * what stayed. OnBack's return value is checked where the key should have no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/windows/MissionWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShopWindow.h"
#include "game/ui/windows/SignWindow.h"
#include "game/ui/windows/SpinWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

class BackKeyTest : public ProgressWindowTest {
protected:
    BackKeyTest() {
        StartModel();
        Mgr().OpenWindow("MainWindow");
        Mgr().OpenWindow("TopDataWindow");
    }
    // The Escape test gives Input a pointer to a source that lives in the test body and is gone by
    // now, so the shared input is reset before the next test.
    ~BackKeyTest() override { engine::Input::Reset(); }

    // A window the manager does not return counts as closed, so a negative check cannot crash on
    // null.
    static bool IsOpen(const std::string& name) {
        const BaseWindow* window = Mgr().GetWindow(name);
        return window != nullptr && window->hasOpen;
    }
    // Drops OnBack's result, so tests that need it call OnBack themselves.
    void Back() {
        BackKeyCtrl::OnBack();
        Play(0.5f);
    }
};

TEST_F(BackKeyTest, TheBackKeyClosesEachWindowAsItsCloseButtonWould) {
    for (const char* name : {"MissionWindow", "ShopWindow", "SpinWindow", "SignWindow", "SettingWindow"}) {
        SCOPED_TRACE(name);
        Mgr().OpenWindow(name);
        Play(0.5f);
        ASSERT_TRUE(IsOpen(name));
        Back();
        EXPECT_FALSE(IsOpen(name));
        EXPECT_TRUE(IsOpen("MainWindow"));
        EXPECT_TRUE(IsOpen("TopDataWindow"));
        // For the first four names this shows that the press did not also fall through to the
        // bare-screen action, which opens the settings.
        EXPECT_FALSE(IsOpen("SettingWindow")) << "one press closes one window";
    }
}

TEST_F(BackKeyTest, OnTheBareMainScreenItOpensTheSettingsAndTheNextPressClosesThem) {
    Back();
    EXPECT_TRUE(IsOpen("SettingWindow"));
    Back();
    EXPECT_FALSE(IsOpen("SettingWindow"));
    EXPECT_TRUE(IsOpen("MainWindow"));
}

TEST_F(BackKeyTest, TheTopmostWindowGoesFirstAndTipsLetTheKeyPass) {
    AddWindow("AlphaWindow", R"({"windowType": "Tips"})");
    Mgr().OpenWindow("ShopWindow");
    Mgr().OpenWindow("SpinWindow");  // a pop-up over the shop
    Mgr().OpenWindow<AlphaWindow>();
    Play(0.5f);
    Back();
    EXPECT_FALSE(IsOpen("SpinWindow"));
    EXPECT_TRUE(IsOpen("ShopWindow"));
    EXPECT_TRUE(AlphaWindow::Instance()->hasOpen) << "a tip is not closed by the key";
    Back();
    EXPECT_FALSE(IsOpen("ShopWindow"));
    Back();
    EXPECT_TRUE(IsOpen("SettingWindow")) << "with only a tip over it, the main screen counts as bare";
}

TEST_F(BackKeyTest, AWindowWithoutACloseControlKeepsTheKey) {
    AddWindow("BravoWindow", R"({"windowType": "Modal"})");  // like a rating prompt: answer it
    AddWindow("CharlieWindow", R"({"windowType": "Modal", "closeOnEmpty": true})");
    Mgr().OpenWindow("ShopWindow");
    Mgr().OpenWindow<BravoWindow>();
    Play(0.5f);
    // The prompt neither closes nor lets the press reach the shop below it, and the call still
    // reports false.
    EXPECT_FALSE(BackKeyCtrl::OnBack());
    Play(0.5f);
    EXPECT_TRUE(BravoWindow::Instance()->hasOpen);
    EXPECT_TRUE(IsOpen("ShopWindow"));
    EXPECT_FALSE(IsOpen("SettingWindow"));
    // A tap beside its content would close this one, so the key does.
    Mgr().OpenWindow<CharlieWindow>();
    Back();
    EXPECT_FALSE(CharlieWindow::Instance()->hasOpen);
}

TEST_F(BackKeyTest, WithoutTheMainScreenTheKeyDoesNothing) {
    Mgr().CloseWindow("MainWindow");
    Mgr().CloseWindow("TopDataWindow");
    EXPECT_FALSE(BackKeyCtrl::OnBack());
    EXPECT_FALSE(IsOpen("SettingWindow"));
}

TEST_F(BackKeyTest, EscapeIsTheBackKey) {
    scene.CreateObject("Launch").AddComponent<BackKeyCtrl>();
    engine::ScriptedInputSource keys;
    engine::Input::SetSource(&keys);
    keys.PressKey("escape");
    for (int frame = 0; frame < 3; ++frame) {
        // Input is updated before the tick so that the component sees the key in the same frame.
        engine::Input::Update();
        scene.Tick(0.02f);
    }
    EXPECT_TRUE(IsOpen("SettingWindow"));
}

}  // namespace
}  // namespace ui_test
