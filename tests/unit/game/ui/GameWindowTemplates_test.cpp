// The templates of the CEO, tip, reward, offline, product, world and rating windows and the stage models:
// every child their code binds exists and carries what it needs, with nothing logged.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/views/CEOView.h"
#include "game/ui/windows/CEOUpgradeWindow.h"
#include "game/ui/windows/CEOWindow.h"
#include "game/ui/windows/FlyRewardWindow.h"
#include "game/ui/windows/MsgTipWindow.h"
#include "game/ui/windows/NewProductWindow.h"
#include "game/ui/windows/NewWorldWindow.h"
#include "game/ui/windows/OfflineWindow.h"
#include "game/ui/windows/RateWindow.h"
#include "unit/game/ui/TemplateControls.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

// One row per child: the window's name, the child's path below the window object and the kind of
// control expected there. Paths come from the window class's own constants where a row names one,
// so a changed constant is checked against the template at once. The literal paths mostly reach
// inside nested parts, such as the CEO row, and must be edited by hand when the template changes.
const Control kControls[] = {
    {"CEOWindow", CEOWindow::kBtnClosePath, Kind::Button},
    {"CEOWindow", CEOWindow::kHirePath, Kind::Object},
    {"CEOWindow", "Root/BG/hire/btnHire", Kind::Button},
    {"CEOWindow", "Root/BG/hire/btnHire/txtCount", Kind::Text},
    {"CEOWindow", CEOWindow::kViewPrefabPath, Kind::Object},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/icon", Kind::Image},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/Text", Kind::Text},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/Text (1)", Kind::Text},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/Text (2)", Kind::Text},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/btnCollect", Kind::Button},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/BG/btnCollect/txtCount", Kind::Text},
    {"CEOWindow", "Root/BG/CEOBG/CEOS/CEO/unactive", Kind::Object},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kBtnClosePath, Kind::Button},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kTxtTitlePath, Kind::Text},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kImgIconPath, Kind::Image},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kTxtDescPath, Kind::Text},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kTxtSkillDescPath, Kind::Text},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kBtnHirePath, Kind::Button},
    {"CEOUpgradeWindow", CEOUpgradeWindow::kTxtCostPath, Kind::Text},
    {"MsgTipWindow", MsgTipWindow::kTxtTitlePath, Kind::Text},
    {"MsgTipWindow", MsgTipWindow::kBtnClosePath, Kind::Button},
    {"FlyRewardWindow", FlyRewardWindow::kBtnClosePath, Kind::Button},
    {"FlyRewardWindow", FlyRewardWindow::kTxtTitlePath, Kind::Text},
    {"FlyRewardWindow", FlyRewardWindow::kImgIconPath, Kind::Image},
    {"FlyRewardWindow", FlyRewardWindow::kTxtDescPath, Kind::Text},
    {"FlyRewardWindow", FlyRewardWindow::kTxtRewardPath, Kind::Text},
    {"FlyRewardWindow", FlyRewardWindow::kBtnCollectPath, Kind::Button},
    {"FlyRewardWindow", FlyRewardWindow::kBtnBoostPath, Kind::Button},
    {"FlyRewardWindow", FlyRewardWindow::kBtnAutoCollectPath, Kind::Button},
    {"OfflineWindow", OfflineWindow::kBtnClosePath, Kind::Button},
    {"OfflineWindow", OfflineWindow::kTxtCountPath, Kind::Text},
    {"OfflineWindow", OfflineWindow::kBtnADPath, Kind::Button},
    {"OfflineWindow", OfflineWindow::kBtnDiamondPath, Kind::Button},
    {"OfflineWindow", OfflineWindow::kTxtCostPath, Kind::Text},
    {"NewProductWindow", NewProductWindow::kAnimalModelParentPath, Kind::Object},
    {"NewProductWindow", "Root/ProductModel/Emoji", Kind::Object},
    {"NewProductWindow", "Root/ProductModel/Cow", Kind::Object},
    {"NewProductWindow", "Root/ProductModel/Sheep", Kind::Object},
    {"NewProductWindow", NewProductWindow::kBtnOKPath, Kind::Button},
    {"NewWorldWindow", NewWorldWindow::kTxtDescPath, Kind::Text},
    {"NewWorldWindow", NewWorldWindow::kBtnEnterPath, Kind::Button},
    {"NewWorldWindow", NewWorldWindow::kImgUnActivePath, Kind::Object},
    {"NewWorldWindow", NewWorldWindow::kPointPrefabPath, Kind::Object},
    {"NewWorldWindow", "Root/TopBG/point/pointBg/yes", Kind::Object},
    {"RateWindow", RateWindow::kBtnYesPath, Kind::Button},
    {"RateWindow", RateWindow::kBtnNoPath, Kind::Button},
};

class GameWindowTemplatesTest : public WindowTest {
protected:
    // Component types have to be known to the registry before a template that uses them is built.
    // The stage models carry animators, so the animation, render and physics sets are registered
    // here, ahead of any test body.
    GameWindowTemplatesTest() {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
        engine::RegisterAnimComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterPhysicsComponents(registry);
    }
};

// Walks the table first and then checks settings that a path and a kind cannot express: window
// type, mask, the hidden row template and the tip's animation player.
TEST_F(GameWindowTemplatesTest, EveryWindowTemplateHasEveryChildItsCodeBinds) {
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.window) + " " + std::string(control.path));
        // The window is fetched but not opened, so its children must be in place from loading
        // alone.
        BaseWindow* window = Mgr().GetWindow(control.window);
        // A missing window ends the whole test here, because the next lines dereference it. The
        // trace above names the row that failed.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowName(), control.window);
        CheckControl(&window->gameObject(), control.path, control.kind);
    }
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    // The steps below read bound members, not paths, so they also show that the window's own code
    // found its children.
    ASSERT_NE(tip->m_anim, nullptr) << "the tip's animation player on imgBG";
    EXPECT_EQ(tip->windowInfo().windowType, WindowType::Tips);
    EXPECT_FALSE(tip->windowInfo().mask) << "a tip never dims or blocks the game";
    ASSERT_NE(CEOWindow::Instance()->scroll, nullptr);
    EXPECT_FALSE(CEOWindow::Instance()->viewPrefab->activeSelf()) << "the row template is hidden";
    // These are the table's windows except MsgTipWindow, whose type is Tips and which was checked
    // above.
    for (const char* modal : {"CEOWindow", "CEOUpgradeWindow", "OfflineWindow", "FlyRewardWindow",
                              "NewProductWindow", "NewWorldWindow", "RateWindow"}) {
        // No null check is needed here: the loop over the table has already asserted that each of
        // these windows exists.
        const WindowInfo& info = Mgr().GetWindow(modal)->windowInfo();
        // The mask check below compares the name as a string_view, since comparing two char
        // pointers would compare addresses. For RateWindow the comparison is true, so a mask is
        // required; for NewWorldWindow it is false, so a mask must be absent.
        EXPECT_EQ(info.windowType, WindowType::Modal) << modal;
        // The portal's panel leaves the main window's arrows free: they lead out of the portal.
        EXPECT_EQ(info.mask, std::string_view(modal) != "NewWorldWindow")
            << modal << " pops in over a dimming mask";
    }
    // Counted last so that messages from every load and lookup above are included.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Builds 3 types x 10 ids, so 30 models, and checks the fixed place where each keeps its animator.
// A new type or a higher id is not covered until the loops are extended.
TEST_F(GameWindowTemplatesTest, EveryProductOfTheTablesHasAStageModelThatIdles) {
    for (const char* type : {"Emoji", "Cow", "Sheep"}) {
        for (int id = 1; id <= 10; ++id) {
            // The name is type, underscore and id, counted from 1 without padding: Cow and 3 give
            // Prefab/StageProduct/Cow_3.
            const std::string path = "Prefab/StageProduct/" + std::string(type) + "_" + std::to_string(id);
            SCOPED_TRACE(path);
            auto source = engine::Resources::LoadTemplate(path);
            ASSERT_NE(source, nullptr);
            // The checks run on an instance, not on the loaded template, so a model that loads but
            // cannot be built fails too.
            engine::GameObject* model = engine::Instantiate(*source);
            ASSERT_NE(model, nullptr);
            // The path to the body is by position, first child of the first child, not by name.
            // Putting another object in front of either one in a template would break this lookup.
            engine::GameObject* first = model->GetChild(0);
            ASSERT_NE(first, nullptr);
            engine::GameObject* body = first->GetChild(0);
            ASSERT_NE(body, nullptr);
            const engine::Animator* animator = body->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr) << "the first grandchild carries the animation player";
            ASSERT_NE(animator->controller(), nullptr);
            // The controller may have other parameters, in any order; one named IsIdle is enough.
            // Just the name is compared, not the parameter's type.
            bool idle = false;
            for (const auto& parameter : animator->controller()->parameters())
                idle = idle || parameter.name == "IsIdle";
            EXPECT_TRUE(idle);
        }
    }
    // Unlike the window test, this one bars errors but does not count warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ui_test
