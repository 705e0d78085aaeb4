/*
 * Checks the life of a window under the manager: made on first request, placed on the canvas of
 * its type, opened, closed and made anew after a scene change. allList maps names to windows made
 * so far, or to null after a failure, and openList holds the open ones in order of opening. The
 * window types record the hooks called on them, which lets the tests compare order and counts.
 * Windows without an animation change state within the call; the others need Run.
 */
#include "game/ui/core/WindowMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/core/MaskItemView.h"
#include "game/ui/core/WindowInfo.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

class WindowMgrTest : public WindowTest {};

TEST_F(WindowMgrTest, OpeningAndClosingRunTheHooksInTheirOrder) {
    AddWindow("AlphaWindow");
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    EXPECT_TRUE(Shown(alpha));
    EXPECT_TRUE(alpha.hasOpen);
    // The object carries the template's name, which is the window name with Win_ in front.
    EXPECT_EQ(alpha.gameObject().name(), "Win_AlphaWindow");
    EXPECT_EQ(alpha.gameObject().parent(), uiRoot->Find("NormalCanvas"));
    EXPECT_THAT(Mgr().openList, ElementsAre("AlphaWindow"));

    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_FALSE(Shown(alpha));
    EXPECT_TRUE(Mgr().openList.empty());
    // Opening by name has to reach the same window as opening by type.
    Mgr().OpenWindow("AlphaWindow");
    // InitCtrl runs once, when the window is made, while the other hooks repeat with each opening.
    // Messages are connected before OnOpen and cleared first on closing, so a window that is
    // shutting down no longer receives them.
    EXPECT_THAT(Hooks(), ElementsAre("AlphaWindow.InitCtrl", "AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg",
                                     "AlphaWindow.OnOpen", "AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose",
                                     "AlphaWindow.OnClose", "AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg",
                                     "AlphaWindow.OnOpen"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WindowMgrTest, OpeningAnOpenWindowNeitherRestartsNorReordersIt) {
    AddWindow("AlphaWindow", R"({"openAnimType": "Scale", "animTime": 0.4})");
    AddWindow("BravoWindow");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    // Half of the 0.4 second animation, so a restart would be visible in the scale.
    Run(0.2f);
    const float scaleHalfway = ScaleOf(alpha);
    // A restarted animation would be a new tween with another id.
    const uint64_t tween = alpha.tweener.id();

    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(alpha.preOpen, 1);
    EXPECT_EQ(alpha.tweener.id(), tween);
    EXPECT_EQ(ScaleOf(alpha), scaleHalfway);
    EXPECT_LT(alpha.gameObject().GetSiblingIndex(), BravoWindow::Instance()->gameObject().GetSiblingIndex());
    EXPECT_THAT(Mgr().openList, ElementsAre("AlphaWindow", "BravoWindow"));
    // 0.5 seconds in all, past the end of the animation. OnOpen has to come once, despite the
    // second call.
    Run(0.3f);
    EXPECT_EQ(alpha.open, 1);
}

TEST_F(WindowMgrTest, OpeningBringsTheWindowToTheFrontOfItsCanvas) {
    AddWindow("AlphaWindow");
    AddWindow("BravoWindow");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    Mgr().CloseWindow<AlphaWindow>();
    Mgr().OpenWindow<AlphaWindow>();
    engine::GameObject& canvas = *uiRoot->Find("NormalCanvas");
    // The last child is drawn on top, so the window opened last has to be there.
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), &AlphaWindow::Instance()->gameObject());
    // Closing takes the name out and reopening appends it, so Alpha now follows Bravo.
    EXPECT_THAT(Mgr().openList, ElementsAre("BravoWindow", "AlphaWindow"));
}

TEST_F(WindowMgrTest, ClosingANeverOpenedWindowOnlyCreatesItHidden) {
    AddWindow("AlphaWindow");
    // Closing looks the window up like opening does, and that lookup makes it.
    Mgr().CloseWindow("AlphaWindow");
    ASSERT_EQ(Mgr().allList.count("AlphaWindow"), 1u);
    BaseWindow* made = Mgr().allList.at("AlphaWindow");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(Shown(*made));
    EXPECT_FALSE(made->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
    Mgr().CloseWindow<AlphaWindow>();  // and closing a closed window is just as quiet
    // No close hook may run for a window that was not open.
    EXPECT_THAT(Hooks(), ElementsAre("AlphaWindow.InitCtrl"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WindowMgrTest, InstanceMakesTheWindowHiddenAndNeverOpensIt) {
    AddWindow("AlphaWindow");
    AlphaWindow* alpha = AlphaWindow::Instance();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(AlphaWindow::Instance(), alpha);
    EXPECT_EQ(Mgr().allList.at("AlphaWindow"), alpha);
    EXPECT_FALSE(Shown(*alpha));
    // Asking for the instance must not run the opening hooks; the later OpenWindow uses this same
    // object.
    EXPECT_EQ(alpha->preOpen, 0);
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(Mgr().allList.size(), 1u);
    EXPECT_EQ(alpha->preOpen, 1);
}

TEST_F(WindowMgrTest, OpeningAGroupedWindowClosesTheOthersOfItsGroupByTheirOwnCloseAction) {
    AddWindow("AlphaWindow", R"({"group": 1})");
    AddWindow("BravoWindow", R"({"group": 1})");
    AddWindow("CharlieWindow", R"({"group": 2})");
    AddWindow("DeltaWindow");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<CharlieWindow>();
    Mgr().OpenWindow<DeltaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    // The manager closes the other window through that window's own close action, so behaviour a
    // window adds to its closing is not skipped.
    EXPECT_EQ(AlphaWindow::Instance()->closeAction, 1);
    EXPECT_FALSE(AlphaWindow::Instance()->hasOpen);
    // Neither group 2 nor the ungrouped window is touched by an opening in group 1.
    EXPECT_EQ(CharlieWindow::Instance()->closeAction, 0);
    EXPECT_EQ(DeltaWindow::Instance()->closeAction, 0);
    EXPECT_THAT(Mgr().openList, ElementsAre("CharlieWindow", "DeltaWindow", "BravoWindow"));
    Mgr().OpenWindow<AlphaWindow>();  // and back: one window of group 1 at a time
    EXPECT_THAT(Mgr().openList, ElementsAre("CharlieWindow", "DeltaWindow", "AlphaWindow"));
}

TEST_F(WindowMgrTest, UngroupedWindowsStayOpenTogetherUntilGroupZeroIsClosed) {
    AddWindow("AlphaWindow");
    AddWindow("BravoWindow");
    AddWindow("CharlieWindow", R"({"group": 3})");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    Mgr().OpenWindow<CharlieWindow>();
    // Group 0 is the default and does not exclude: opening one such window leaves the others open.
    EXPECT_THAT(Mgr().openList, ElementsAre("AlphaWindow", "BravoWindow", "CharlieWindow"));

    Mgr().CloseGroupWindow(0);  // what a game-state switch does for group 0
    EXPECT_EQ(AlphaWindow::Instance()->closeAction, 1);
    EXPECT_EQ(BravoWindow::Instance()->closeAction, 1);
    EXPECT_THAT(Mgr().openList, ElementsAre("CharlieWindow"));
}

TEST_F(WindowMgrTest, AMissingTemplateIsReportedOnceAndTheNameStaysMappedToNoWindow) {
    Mgr().OpenWindow("GhostWindow");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无法获得窗口GhostWindow资源！"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "open window fail window is null GhostWindow"));
    ASSERT_EQ(Mgr().allList.count("GhostWindow"), 1u);
    // The failure is remembered as a null entry, so a name being in allList does not mean there is
    // a window. Code that reads the map has to check for null.
    EXPECT_EQ(Mgr().allList.at("GhostWindow"), nullptr);

    log.Clear();
    AddWindow("GhostWindow");  // too late: the name is not looked up again
    Mgr().OpenWindow("GhostWindow");
    Mgr().CloseWindow("GhostWindow");
    EXPECT_FALSE(log.Contains("无法获得窗口"));
    // One error from the open and one from the close. The message about the missing resource is
    // not among them, since the template is not looked up again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "open window fail window is null GhostWindow"));
    EXPECT_EQ(Mgr().GetWindow("GhostWindow"), nullptr);
}

TEST_F(WindowMgrTest, ATemplateWithoutAWindowBehaviourGivesNoWindow) {
    // The template loads and has its settings, but no component that is a window.
    engine::Resources::AddTemplate("ui/Win_BareWindow", R"({"components": [{"type": "WindowInfo"}]})");
    Mgr().OpenWindow("BareWindow");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "预制上没有挂对应的脚本:BareWindow"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "open window fail window is null BareWindow"));
    EXPECT_EQ(Mgr().allList.at("BareWindow"), nullptr);
    EXPECT_TRUE(Mgr().openList.empty());
    // The object made from the template must not be left behind in the scene.
    EXPECT_EQ(scene.Find("Win_BareWindow"), nullptr);
}

struct CanvasCase {
    const char* label;
    // Raw JSON text, so a name carries its own quotes and a number has none.
    const char* windowType;
    const char* canvas;  // nullptr: stays a root of the scene
};
// Names the case in test listings and failure messages.
void PrintTo(const CanvasCase& c, std::ostream* os) {
    *os << c.label;
}

// Runs the window fixture once for each CanvasCase.
class WindowCanvasTest : public WindowTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(WindowCanvasTest, AWindowIsPlacedOnTheCanvasOfItsType) {
    AddWindow("AlphaWindow", std::string(R"({"windowType": )") + GetParam().windowType + "}");
    // Making the window is enough, because it is placed on its canvas then and not on opening.
    BaseWindow* window = Mgr().GetWindow("AlphaWindow");
    ASSERT_NE(window, nullptr);
    // An expected null means that the window has no parent, as for type 7, which matches no
    // canvas.
    engine::GameObject* expected = GetParam().canvas ? uiRoot->Find(GetParam().canvas) : nullptr;
    EXPECT_EQ(window->gameObject().parent(), expected);
}

// The label becomes part of the test's name, so it may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Types, WindowCanvasTest,
                         ::testing::Values(CanvasCase{"Normal", R"("Normal")", "NormalCanvas"},
                                           CanvasCase{"Modal", R"("Modal")", "ModalCanvas"},
                                           CanvasCase{"Tips", R"("Tips")", "TipCanvas"},
                                           CanvasCase{"SystemByNumber", "3", "SystemCanvas"},
                                           CanvasCase{"OutOfRange", "7", nullptr}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(WindowMgrTest, WindowsOfATornDownSceneAreMadeAfreshInTheNext) {
    AddWindow("AlphaWindow", R"({"mask": true})");
    // The fixture's root has to go first, or the root made for the other scene would be refused as
    // a second one.
    scene.Destroy(*uiRoot);
    {
        auto first = std::make_unique<engine::Scene>();
        // The fresh scene needs its own tweens installed before windows are opened in it.
        engine::Tweens::Install(*first);
        MakeRoot();
        Mgr().OpenWindow<AlphaWindow>();
        ASSERT_TRUE(AlphaWindow::Instance()->hasOpen);
    }
    // The inner scene is gone here, so the fixture's scene has to become active again before a
    // root is made in it.
    scene.MakeActive();
    uiRoot = MakeRoot();
    // Entries left over from the dead scene would be dangling pointers, handed out by the next
    // OpenWindow.
    EXPECT_TRUE(Mgr().allList.empty());
    EXPECT_TRUE(Mgr().openList.empty());
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow* again = AlphaWindow::Instance();
    ASSERT_NE(again, nullptr);
    // Compares the scenes, since a new window could by chance get the old one's address.
    EXPECT_EQ(&again->gameObject().scene(), &scene);
    ASSERT_NE(again->mask, nullptr);
    EXPECT_EQ(again->mask->ItemGO()->parent(), uiRoot->Find("NormalCanvas"));
    // One mask, the new one: the view from the old scene must not remain in the list to be lent
    // again.
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
}

}  // namespace
}  // namespace ui_test
