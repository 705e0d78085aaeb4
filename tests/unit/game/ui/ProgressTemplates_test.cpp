/*
 * Checks that the templates of the mission, shop, spin, sign-in and settings windows contain the
 * children their code looks up, and that the main screen's buttons name the right windows. A table
 * gives window, path and kind, and CheckControl tests each row against the loaded window. Parts
 * that repeat or are bound at run time, such as shop cards, wheel segments and switches, are then
 * read from the window objects. Nothing is opened, so it all has to hold after loading alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"
#include "game/ui/hooks/OpenWindowButton.h"
#include "game/ui/views/GroupItemView.h"
#include "game/ui/views/MissionView.h"
#include "game/ui/views/ShopGroupView.h"
#include "game/ui/views/SignItemView.h"
#include "game/ui/views/SpinView.h"
#include "game/ui/windows/MissionWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShopWindow.h"
#include "game/ui/windows/SignWindow.h"
#include "game/ui/windows/SpinWindow.h"
#include "unit/game/ui/TemplateControls.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

// Puts one slash between the parts: "a" and "b" give "a/b". Neither part is checked, so an empty
// one would leave a stray slash and a path that does not match. Both are copied into strings
// because string_views cannot be added together.
std::string Join(std::string_view a, std::string_view b) {
    return std::string(a) + "/" + std::string(b);
}

// Every child the mission, shop, spin, sign-in and settings code looks up, cards included (below their
// templates).
const Control kControls[] = {
    {"MissionWindow", MissionWindow::kBtnClosePath, Kind::Button},
    {"MissionWindow", MissionWindow::kViewPrefabPath, Kind::Object},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kBgPath), Kind::Object},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kTxtDescPath), Kind::Text},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kImgFillPath), Kind::HorizontalFill},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kTxtRewardPath), Kind::Text},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kImgBtnLockPath), Kind::Image},
    {"MissionWindow", Join(MissionWindow::kViewPrefabPath, MissionView::kBtnCompletePath), Kind::Button},
    {"ShopWindow", ShopWindow::kBtnClosePath, Kind::Button},
    {"ShopWindow", ShopWindow::kGroupParentPath, Kind::Object},
    {"ShopWindow", Join(ShopWindow::kTimeWarpPath, ShopGroupView::kTxtTitlePath), Kind::Text},
    {"ShopWindow", Join(ShopWindow::kBoostPath, ShopGroupView::kTxtTitlePath), Kind::Text},
    {"SpinWindow", SpinWindow::kBtnClosePath, Kind::Button},
    {"SpinWindow", SpinWindow::kBtnSpinPath, Kind::Button},
    {"SpinWindow", SpinWindow::kSpinParentPath, Kind::Object},
    {"SignWindow", SignWindow::kBtnClosePath, Kind::Button},
    {"SignWindow", SignWindow::kListParentPath, Kind::Object},
    {"SignWindow", Join(SignWindow::kDayPrefabPath, SignItemView::kImgGetPath), Kind::Object},
    {"SignWindow", Join(SignWindow::kDayPrefabPath, SignItemView::kBtnCanGetPath), Kind::Button},
    {"SignWindow", Join(SignWindow::kDayPrefabPath, SignItemView::kBtnLockPath), Kind::Button},
    {"SignWindow", Join(SignWindow::kDayPrefabPath, SignItemView::kTxtDayPath), Kind::Text},
    {"SignWindow", Join(SignWindow::kDayPrefabPath, SignItemView::kTxtRewardPath), Kind::Text},
    {"SettingWindow", SettingWindow::kBtnClosePath, Kind::Button},
    {"SettingWindow", SettingWindow::kBtnMusicPath, Kind::Button},
    {"SettingWindow", SettingWindow::kBtnSoundPath, Kind::Button},
    {"SettingWindow", SettingWindow::kBtnVibratePath, Kind::Button},
    {"SettingWindow", SettingWindow::kBtnRatePath, Kind::Button},
    {"SettingWindow", SettingWindow::kBtnQuitPath, Kind::Button},
};

using ProgressTemplatesTest = WindowTest;

// The table covers single children; the steps after it follow paths that two shop groups share and
// members the windows filled in themselves.
TEST_F(ProgressTemplatesTest, EveryWindowHasEveryChildItsCodeAndItsCardsNeed) {
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.window);
        BaseWindow* window = Mgr().GetWindow(control.window);
        // Stops the test at the first window that cannot be fetched. The code further down relies
        // on this when it dereferences the window instances without checking them.
        ASSERT_NE(window, nullptr);
        CheckControl(&window->gameObject(), control.path, control.kind);
    }
    // Both shop cards, below each group's template.
    for (std::string_view group : {ShopWindow::kTimeWarpPath, ShopWindow::kBoostPath}) {
        // Paths here are built in three steps: the group below the window, the card template below
        // the group and the control below the card. Both groups use the same card constants, so a
        // card changed in one group must be changed in the other too.
        const std::string item = Join(group, ShopGroupView::kItemPrefabPath);
        const engine::GameObject* shop = &ShopWindow::Instance()->gameObject();
        CheckControl(shop, Join(item, GroupItemView::kTxtTitlePath), Kind::Text);
        CheckControl(shop, Join(item, GroupItemView::kImgIconPath), Kind::Image);
        CheckControl(shop, Join(item, GroupItemView::kTxtMulPath), Kind::Text);
        CheckControl(shop, Join(item, GroupItemView::kButtonPath), Kind::Button);
        CheckControl(shop, Join(item, GroupItemView::kTxtCostPath), Kind::Text);
    }
    // Every wheel segment carries its icon and amount; the settings switches have a knob and a label.
    const SpinWindow& spin = *SpinWindow::Instance();
    // The wheel must have exactly eight segments. The count is asserted first, since an empty list
    // would let the loop below pass without checking anything.
    ASSERT_EQ(spin.viewList.size(), 8u);
    for (const auto& segment : spin.viewList) {
        EXPECT_NE(segment->imgIcon, nullptr);
        EXPECT_NE(segment->txtCount, nullptr);
        EXPECT_NE(segment->imgSlice, nullptr);
    }
    const SettingWindow& settings = *SettingWindow::Instance();
    // The list holds pointers, so the loop reads the window's own switches and not copies of them.
    for (const SettingWindow::Toggle* toggle : {&settings.music, &settings.sound, &settings.vibrate}) {
        EXPECT_NE(toggle->face, nullptr);
        EXPECT_NE(toggle->knob, nullptr);
        EXPECT_NE(toggle->label, nullptr);
    }
    // The shop's groups and its scrolling list come from the template.
    const ShopWindow& shop = *ShopWindow::Instance();
    EXPECT_NE(shop.timeWarp, nullptr);
    EXPECT_NE(shop.boost, nullptr);
    // Asserted, unlike the two groups above, because the next line reads through it.
    ASSERT_NE(shop.scroll, nullptr);
    // Both sides must be the very same object. If the list scrolled some other object, the groups
    // placed under groupParent would not move with it.
    EXPECT_EQ(shop.scroll->content(), &shop.groupParent->gameObject());
    // Checked at the end so that the lookups of every step above are counted, warnings included.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Ties each button on the main screen to the window it opens, by the button's path and the window
// name stored in its OpenWindowButton.
TEST_F(ProgressTemplatesTest, TheMainScreenHasAGearForTheSettingsAndACalendarForTheSignIn) {
    BaseWindow* main = Mgr().GetWindow("MainWindow");
    ASSERT_NE(main, nullptr);
    struct Opener {
        const char* path;
        const char* window;
    };
    for (const Opener& opener :
         {Opener{"Root/btnSetting", "SettingWindow"}, Opener{"Root/btnSign", "SignWindow"}}) {
        SCOPED_TRACE(opener.path);
        // Null covers both a wrong path and a button without this component, so either one stops
        // the test here.
        const auto* button = Util::GetChildControl<OpenWindowButton>(main, opener.path);
        ASSERT_NE(button, nullptr);
        // The stored name is plain text that no compiler checks, so a misspelling in the template
        // shows up here.
        EXPECT_EQ(button->window, opener.window);
    }
}

}  // namespace
}  // namespace ui_test
