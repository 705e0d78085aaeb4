/*
 * Checks which object acts as the one UI root, and where windows go with and without it. MakeRoot
 * tries to add a second root beside the fixture's, and destroying uiRoot takes the first away.
 */
#include "game/ui/core/UIRootTwoD.h"

#include <gtest/gtest.h>

#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

class UIRootTwoDTest : public WindowTest {};

TEST_F(UIRootTwoDTest, ASecondRootIsDestroyedAndTheFirstStaysInCharge) {
    UIRootTwoD* first = UIRootTwoD::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), uiRoot);
    engine::GameObject* second = MakeRoot();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " UIRoot2D Already Awaked !!! "));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(UIRootTwoD::Instance(), first);

    AddWindow("AlphaWindow");
    Mgr().OpenWindow<AlphaWindow>();
    // The window still lands on the first root's canvas, so the failed second root left the wiring
    // alone.
    EXPECT_EQ(AlphaWindow::Instance()->gameObject().parent(), first->normalCanvas);
}

TEST_F(UIRootTwoDTest, WithoutARootWindowsStayAtTheTopOfTheScene) {
    // Destroying the root must also clear Instance, or opening a window would use a dead canvas.
    scene.Destroy(*uiRoot);
    EXPECT_EQ(UIRootTwoD::Instance(), nullptr);
    AddWindow("AlphaWindow");
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    EXPECT_TRUE(alpha.hasOpen);
    EXPECT_EQ(alpha.gameObject().parent(), nullptr);
}

}  // namespace
}  // namespace ui_test
