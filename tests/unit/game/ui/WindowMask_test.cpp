/*
 * Checks the dimming masks that the window manager lends to windows with the mask setting. Opening
 * such a window takes a free mask or makes one and puts it directly beneath the window; the end of
 * closing frees it but keeps it in maskItemViewList for the next window. The tests follow that
 * loan through plain closing, animated closing and reopening, and then check that the mask stops
 * taps.
 */
#include "game/ui/core/MaskItemView.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

class WindowMaskTest : public WindowTest {
protected:
    // The mask lies directly beneath the window on the window's canvas and is shown.
    static void ExpectMaskBeneath(const MaskItemView& mask, BaseWindow& window) {
        engine::GameObject* item = mask.ItemGO();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), "Mask");
        EXPECT_EQ(item->parent(), window.gameObject().parent());
        // Later siblings are drawn over earlier ones, so an index one lower is directly beneath: a
        // window at 3 needs its mask at 2.
        EXPECT_EQ(item->GetSiblingIndex() + 1, window.gameObject().GetSiblingIndex());
        EXPECT_EQ(item->layer(), window.gameObject().layer());
        EXPECT_TRUE(item->activeInHierarchy());
        EXPECT_EQ(mask.State, UIMaskState::Use);
    }
};

TEST_F(WindowMaskTest, AMaskedWindowHasOneMaskDirectlyBeneathIt) {
    AddWindow("AlphaWindow");
    AddWindow("BravoWindow", R"({"mask": true})");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    BravoWindow& bravo = *BravoWindow::Instance();
    ASSERT_NE(bravo.mask, nullptr);
    ExpectMaskBeneath(*bravo.mask, bravo);
    EXPECT_EQ(AlphaWindow::Instance()->mask, nullptr);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
}

TEST_F(WindowMaskTest, AClosedWindowsMaskIsFreedAndLentToTheNextMaskedWindow) {
    AddWindow("AlphaWindow", R"({"mask": true})");
    // A different window type, so the lent mask has to move to another canvas as well.
    AddWindow("BravoWindow", R"({"mask": true, "windowType": "Modal"})");
    Mgr().OpenWindow<AlphaWindow>();
    // Kept aside because closing clears the window's own pointer; the view itself stays in the
    // manager's list.
    MaskItemView* lent = AlphaWindow::Instance()->mask;
    Mgr().CloseWindow<AlphaWindow>();
    // Without a close animation the mask is given back within the close call, so no Run is needed.
    EXPECT_EQ(AlphaWindow::Instance()->mask, nullptr);
    EXPECT_EQ(lent->State, UIMaskState::None);
    EXPECT_FALSE(lent->ItemGO()->activeSelf());

    Mgr().OpenWindow<BravoWindow>();
    EXPECT_EQ(BravoWindow::Instance()->mask, lent);
    ExpectMaskBeneath(*lent, *BravoWindow::Instance());
    // Still one: the freed mask was used again and no second one was made.
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
}

TEST_F(WindowMaskTest, TwoOpenMaskedWindowsEachHaveTheirOwnMask) {
    AddWindow("AlphaWindow", R"({"mask": true})");
    AddWindow("BravoWindow", R"({"mask": true})");
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BravoWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    BravoWindow& bravo = *BravoWindow::Instance();
    ASSERT_NE(alpha.mask, nullptr);
    ASSERT_NE(bravo.mask, nullptr);
    EXPECT_NE(alpha.mask, bravo.mask);
    ExpectMaskBeneath(*alpha.mask, alpha);
    ExpectMaskBeneath(*bravo.mask, bravo);
}

TEST_F(WindowMaskTest, TheMaskStaysUntilTheCloseAnimationHasEnded) {
    AddWindow("AlphaWindow", R"({"mask": true, "closeAnimType": "Scale", "animTime": 0.2})");
    Mgr().OpenWindow<AlphaWindow>();
    MaskItemView* lent = AlphaWindow::Instance()->mask;
    Mgr().CloseWindow<AlphaWindow>();
    // Halfway through the 0.2 second animation the mask has to be still in use.
    Run(0.1f);
    EXPECT_TRUE(lent->ItemGO()->activeSelf());
    EXPECT_EQ(lent->State, UIMaskState::Use);
    // 0.1 and 0.15 make 0.25 seconds, past the end of the animation.
    Run(0.15f);
    EXPECT_FALSE(lent->ItemGO()->activeSelf());
    EXPECT_EQ(lent->State, UIMaskState::None);
}

TEST_F(WindowMaskTest, AWindowReopenedWhileClosingKeepsItsOneMask) {
    AddWindow("AlphaWindow", R"({"mask": true, "closeAnimType": "Scale", "animTime": 0.2})");
    AddWindow("BravoWindow");
    Mgr().OpenWindow<AlphaWindow>();
    MaskItemView* lent = AlphaWindow::Instance()->mask;
    Mgr().CloseWindow<AlphaWindow>();
    // Puts another window in front, so that reopening has to move both the first window and its
    // mask forward.
    Mgr().OpenWindow<BravoWindow>();
    Run(0.1f);
    Mgr().OpenWindow<AlphaWindow>();
    // Runs past the moment when the interrupted close would have ended. Had that close still
    // finished, it would have freed the mask of a window that is open again.
    Run(0.3f);
    AlphaWindow& alpha = *AlphaWindow::Instance();
    EXPECT_EQ(alpha.mask, lent);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
    ExpectMaskBeneath(*lent, alpha);
}

TEST_F(WindowMaskTest, TheMaskTakesTheTapsMeantForWindowsBehindIt) {
    const std::string fullScreenButton =
        R"({"components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}}, {"type": "Image"}, {"type": "Button"}]})";
    // Written out in full because the window needs a button filling the screen, which any tap can
    // reach.
    engine::Resources::AddTemplate(
        "ui/Win_AlphaWindow",
        R"({"components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}}, {"type": "AlphaWindow"}], "children": [)" +
            fullScreenButton + "]}");
    AddWindow("BravoWindow", R"({"mask": true})");
    Mgr().OpenWindow<AlphaWindow>();
    int clicks = 0;
    AlphaWindow::Instance()->gameObject().GetComponentInChildren<engine::Button>()->onClick.Add(
        [&] { ++clicks; });
    Tap(kOutside);
    // Proves that the button can be hit at this spot; otherwise an unchanged count below would say
    // nothing about the mask.
    ASSERT_EQ(clicks, 1);

    Mgr().OpenWindow<BravoWindow>();
    Tap(kOutside);
    EXPECT_EQ(clicks, 1);
    // The mask swallows the tap without closing its window, as closeOnEmpty is not set.
    EXPECT_TRUE(BravoWindow::Instance()->hasOpen);
}

}  // namespace
}  // namespace ui_test
