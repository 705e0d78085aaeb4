/*
 * Checks windows that close on a tap beside their content, through a button placed behind
 * everything else in the window. One window has the option and one lacks it, and the taps go
 * through the real pointer events.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

class CloseOnEmptyTest : public WindowTest {
protected:
    CloseOnEmptyTest() {
        AddWindow("AlphaWindow", R"({"closeOnEmpty": true, "closeAnimType": "Scale", "animTime": 0.2})");
        AddWindow("BravoWindow");
    }
};

TEST_F(CloseOnEmptyTest, TheEmptyCloseButtonLiesBehindAllContent) {
    AlphaWindow& alpha = *AlphaWindow::Instance();
    ASSERT_NE(alpha.emptyClose, nullptr);
    EXPECT_EQ(alpha.emptyClose->name(), "EmptyClose");
    // The first child is drawn first, so the content after it lies on top and takes its own taps.
    EXPECT_EQ(alpha.gameObject().GetChild(0), alpha.emptyClose);
    EXPECT_EQ(alpha.emptyClose->layer(), alpha.gameObject().layer());
    engine::Button* button = alpha.emptyClose->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.count(), 1u);  // the part's own listeners are gone, the close action added
    EXPECT_EQ(BravoWindow::Instance()->emptyClose, nullptr);
}

TEST_F(CloseOnEmptyTest, ATapOutsideTheContentClosesTheWindowWithItsAnimation) {
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    // Pressing alone does nothing; the close comes with the release.
    engine::UiEvents::PointerDown(kOutside);
    EXPECT_TRUE(alpha.hasOpen);
    engine::UiEvents::PointerUp(kOutside);
    EXPECT_EQ(alpha.closeAction, 1);
    // The window counts as closed at once but stays visible for its 0.2 s animation, and only then
    // is its close step counted.
    EXPECT_FALSE(alpha.hasOpen);
    EXPECT_TRUE(Shown(alpha));  // shrinking
    Run(0.25f);
    EXPECT_EQ(alpha.close, 1);
    EXPECT_FALSE(Shown(alpha));
}

TEST_F(CloseOnEmptyTest, ATapOnTheContentLeavesTheWindowOpen) {
    Mgr().OpenWindow<AlphaWindow>();
    Tap(kCentre);
    EXPECT_TRUE(AlphaWindow::Instance()->hasOpen);
    EXPECT_EQ(AlphaWindow::Instance()->closeAction, 0);
}

}  // namespace
}  // namespace ui_test
