/*
 * Checks the UI templates from the asset folder against the code that uses them. One group of
 * tests makes the windows and looks up the children and sprites they depend on; the other opens
 * windows and sends pointer events, to prove that controls can be reached and that mask, top bar
 * and pause panel react. Windows come from the manager, which makes one on first request and keeps
 * it in allList. Positions are valid after a layout update, and animated changes need Run to pass
 * their time.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/ui/core/MaskItemView.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/hud/TopDataWindow.h"
#include "game/ui/windows/PlainWindows.h"
#include "game/ui/windows/ShopWindow.h"
#include "unit/game/ui/TemplateControls.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

// The loading window's behaviour belongs to a later layer; its template is checked against this stand-in.
class LoadingWindow final : public BaseWindowWrapper<LoadingWindow> {};

// Every child the window code looks up, and what it must carry.
const Control kControls[] = {
    {"MainWindow", MainWindow::kBtnCollectPath, Kind::Button},
    {"MainWindow", MainWindow::kTxtCoinPath, Kind::Text},
    {"MainWindow", MainWindow::kBtnSpinPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnNewFloorPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnNextPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnPrePath, Kind::Button},
    {"MainWindow", MainWindow::kBtnPortalPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnShopPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnMissionPath, Kind::Button},
    {"MainWindow", MainWindow::kTxtMissionTipPath, Kind::Text},
    {"MainWindow", MainWindow::kBtnMultiplePath, Kind::Button},
    {"MainWindow", MainWindow::kTxtMultiplePath, Kind::Text},
    {"MainWindow", MainWindow::kBtnSettingPath, Kind::Button},
    {"MainWindow", MainWindow::kBtnSignPath, Kind::Button},
    {"MainWindow", "Root/LeftPanel/CEO/Ceo00/BtnCeo", Kind::Button},
    {"MainWindow", "Root/LeftPanel/CEO/Ceo00 (1)/BtnCeo", Kind::Button},
    {"MainWindow", "Root/LeftPanel/CEO/Ceo00 (1)/BtnCeo/Image", Kind::Image},
    {"MainWindow", "Root/LeftPanel/TimeProgress/AutoCollect/Icon", Kind::Image},
    {"MainWindow", "Root/LeftPanel/TimeProgress/AutoCollect/Text", Kind::Text},
    {"MainWindow", "Root/LeftPanel/TimeProgress/Boost/Icon", Kind::Image},
    {"MainWindow", "Root/LeftPanel/TimeProgress/Boost/Text", Kind::Text},
    {"MainWindow", "Root/FlyReward/Button", Kind::Button},
    {"MainWindow", "Root/FlyReward/Button/fly/Bonus_1", Kind::Image},
    {"MainWindow", "Root/FlyReward/Button/fly/Bonus_2", Kind::Image},
    {"MainWindow", "Root/FlyReward/Button/fly/Bonus_3", Kind::Image},
    {"TopDataWindow", TopDataWindow::kTxtCurrencyPath, Kind::Text},
    {"TopDataWindow", TopDataWindow::kTxtDiamondPath, Kind::Text},
    {"TopDataWindow", TopDataWindow::kImgCoinPath, Kind::Image},
    {"TopDataWindow", TopDataWindow::kImgDiamondPath, Kind::Image},
    {"TopDataWindow", TopDataWindow::kBtnClosePath, Kind::Button},
    {"TopDataWindow", TopDataWindow::kBtnAddMoneyPath, Kind::Button},
    {"TopDataWindow", TopDataWindow::kBtnAddDiamondPath, Kind::Button},
    {"LoadingWindow", "Root/Progress/Fill", Kind::HorizontalFill},
    {"LoadingWindow", "Root/Tip", Kind::Text},
};

// Must name each window that kControls refers to, since the lookup in allList relies on this list
// having made it.
const char* const kWindows[] = {"MainWindow",   "TopDataWindow",  "LoadingWindow",
                                "BattleWindow", "GameOverWindow", "PauseWindow"};

// Adds to the window fixture what the template tests need: the local LoadingWindow type and a way
// to aim taps at an object.
class UiTemplatesTest : public WindowTest {
protected:
    // Templates name their components by string, so the type has to be registered before any test
    // makes the loading window.
    UiTemplatesTest() { engine::ComponentRegistry::Global().Register<LoadingWindow>("LoadingWindow"); }

    // The screen pixel at the middle of an object's rectangle.
    static glm::vec2 MiddleOf(const engine::GameObject& object) {
        // Without this the corners could date from before a window was opened or a control was
        // shown.
        engine::UiLayout::Update();
        const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the middle: (100, 200) and
        // (300, 260) give (200, 230).
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
};

TEST_F(UiTemplatesTest, EveryWindowTemplateMakesItsWindowWithEveryChildItsCodeNeeds) {
    for (const char* name : kWindows) {
        // Making the window here also enters it in allList, which the second loop reads.
        BaseWindow* window = Mgr().GetWindow(name);
        // Stops the whole test, because a null window would be dereferenced below.
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->windowName(), name);
    }
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.window) + " " + std::string(control.path));
        // at() throws for a name that kWindows lacks, so a forgotten entry shows up as a failure.
        const BaseWindow* window = Mgr().allList.at(control.window);
        // A failed check, even the fatal one for a fill image, ends at most this call, so the
        // remaining controls are still examined.
        CheckControl(&window->gameObject(), control.path, control.kind);
    }
    EXPECT_EQ(Mgr().allList.at("LoadingWindow")->windowInfo().windowType, WindowType::System);
    // Catches trouble in loading that the path checks miss, such as a field that was reported and
    // left at its default.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(UiTemplatesTest, EverySpriteATemplateNamesIsInItsAtlas) {
    const std::filesystem::path folder = AssetDir() / "ui";
    int images = 0;
    // A stack of nodes still to visit, which walks each tree without recursion. The pointers lead
    // into the tree held by source, so the stack has to be empty again before the next file
    // replaces it.
    std::vector<const engine::TemplateNode*> pending;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file into a resource name: hud/Win_X.json below the folder becomes ui/hud/Win_X.
        const std::string path =
            ("ui" / entry.path().lexically_relative(folder).replace_extension()).string();
        auto source = engine::Resources::LoadTemplate(path);
        ASSERT_NE(source, nullptr) << path;
        pending.push_back(&source->root());
        while (!pending.empty()) {
            const engine::TemplateNode* node = pending.back();
            pending.pop_back();
            for (const engine::TemplateNode& child : node->children)
                pending.push_back(&child);
            for (const engine::TemplateComponent& component : node->components) {
                // An image may do without a sprite; there is then nothing to look up.
                if (component.type != "Image" || !component.fields.contains("sprite")) continue;
                ++images;
                const std::string sprite = component.fields["sprite"].get<std::string>();
                // Does not stop the test, so one run lists the missing sprites of all templates.
                EXPECT_NE(engine::Resources::LoadSprite(sprite), nullptr) << path << ": " << sprite;
            }
        }
    }
    // Without this the test would pass having checked nothing, for instance if the component type
    // were renamed.
    EXPECT_GT(images, 0);
}

TEST_F(UiTemplatesTest, TheRootWiresItsFourScreenCanvasesInRisingOrder) {
    const UIRootTwoD* root = UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    const std::array<engine::GameObject*, 4> canvases{root->normalCanvas, root->modalCanvas, root->tipCanvas,
                                                      root->systemCanvas};
    // Starts at -1073741824, far below an ordinary sorting order, so the first canvas passes.
    // After that each must be strictly above the one before; equal orders fail, as they would not
    // settle which canvas is in front.
    int below = -1 << 30;
    for (engine::GameObject* object : canvases) {
        ASSERT_NE(object, nullptr);
        const engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << object->name();
        EXPECT_EQ(canvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceOverlay);
        EXPECT_GT(canvas->sortingOrder(), below) << object->name();
        below = canvas->sortingOrder();
    }
    EXPECT_EQ(root->normalCanvas->name(), "NormalCanvas");
    EXPECT_EQ(root->systemCanvas->name(), "SystemCanvas");
}

TEST_F(UiTemplatesTest, TheMaskDimsTheWholeScreenAndTheCloseButtonIsInvisible) {
    // The two flags give the window two separate full-screen parts: the dimming mask and the area
    // that closes it on a tap.
    AddWindow("AlphaWindow", R"({"mask": true, "closeOnEmpty": true})");
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    const engine::Image* dim = alpha.mask->ItemGO()->GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_NEAR(dim->color().a, 0.6f, 0.02f);
    // It has to be a raycast target, or taps would go through to what lies behind.
    EXPECT_TRUE(dim->raycastTarget());
    const engine::Image* area = alpha.emptyClose->GetComponent<engine::Image>();
    ASSERT_NE(area, nullptr);
    // Fully transparent, yet still a raycast target: it is not seen but receives taps.
    EXPECT_EQ(area->color().a, 0.0f);
    EXPECT_TRUE(area->raycastTarget());
    // A scale of 1 means that a press does not shrink the area.
    EXPECT_EQ(alpha.emptyClose->GetComponent<engine::Button>()->pressedScale(), 1.0f);
    // The rectangles below are read directly, so the layout has to be brought up to date first.
    engine::UiLayout::Update();
    for (const engine::GameObject* part : {alpha.mask->ItemGO(), alpha.emptyClose}) {
        const engine::Rect& rect = engine::RectTransform::Of(*part)->rect();
        EXPECT_EQ(rect.size, glm::vec2(720.0f, 1280.0f)) << part->name();
    }
}

TEST_F(UiTemplatesTest, TheTopBarCloseControlShowsForTheShopAndClosesIt) {
    Mgr().OpenWindow<TopDataWindow>();
    TopDataWindow& bar = *TopDataWindow::Instance();
    ASSERT_NE(bar.btnClose, nullptr);
    // The control starts hidden; a window has to ask for it.
    EXPECT_FALSE(bar.btnClose->gameObject().activeSelf());
    // Without a window that asked for it the control does nothing.
    bar.OnCloseClick();
    EXPECT_TRUE(bar.hasOpen);

    Mgr().OpenWindow<ShopWindow>();
    Run(0.5f);  // the shop asks when its opening has ended
    ASSERT_TRUE(bar.btnClose->gameObject().activeSelf());
    // The bar remembers by name which window its control will close.
    EXPECT_EQ(bar.closeWindowName, "ShopWindow");
    // Goes through the pointer path instead of calling OnCloseClick, so it also proves that the
    // shown control can be hit.
    Tap(MiddleOf(bar.btnClose->gameObject()));
    // Gives the shop's closing time to end before the state is read.
    Run(0.5f);
    EXPECT_FALSE(ShopWindow::Instance()->hasOpen);
    EXPECT_FALSE(bar.btnClose->gameObject().activeSelf());
    EXPECT_TRUE(bar.hasOpen);

    // Closed by its own control, the shop takes the bar's control away too.
    Mgr().OpenWindow<ShopWindow>();
    Run(0.5f);
    ASSERT_TRUE(bar.btnClose->gameObject().activeSelf());
    ShopWindow::Instance()->OnCloseClick();
    // There is no Run in between: the control and the remembered name go within the shop's own
    // close call.
    EXPECT_FALSE(bar.btnClose->gameObject().activeSelf());
    EXPECT_TRUE(bar.closeWindowName.empty());
}

// Each control of the main window, once shown, takes a tap at its middle: nothing of the window or of the
// currency bar lies over it.
TEST_F(UiTemplatesTest, EveryMainWindowControlIsWhereATapLands) {
    Mgr().OpenWindow<MainWindow>();
    Mgr().OpenWindow<TopDataWindow>();  // over the main window, and must not cover a control
    MainWindow& main = *MainWindow::Instance();
    TopDataWindow& bar = *TopDataWindow::Instance();
    for (engine::Button* button :
         {main.btnCollect, main.btnShop, main.btnMission, main.btnSpin, main.btnNext, main.btnPre,
          main.btnPortal, main.btnNewFloor, main.btnMultiple, main.btnSetting, main.btnSign,
          main.ceoPanel.btnCEO, bar.btnAddMoney, bar.btnAddDiamond}) {
        ASSERT_NE(button, nullptr);
        // Some controls may start hidden. Each is shown for its own check and then put back, so
        // that it cannot cover a later one.
        const bool was = button->gameObject().activeSelf();
        button->gameObject().SetActive(true);
        engine::UiEvents::PointerDown(MiddleOf(button->gameObject()));
        // Another image lying over the middle would take the press, and this would not be the
        // pressed button.
        EXPECT_EQ(engine::UiEvents::pressedButton(), button) << button->gameObject().Path();
        EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-4f) << "the press dips it";
        // Released at kOutside instead of on the button. The scale has to be back at 1 straight
        // away, as no time is run.
        engine::UiEvents::PointerUp(kOutside);
        EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
        button->gameObject().SetActive(was);
    }
    // The opposite check: with both windows open, a press at the centre of the screen must not
    // count as one on the interface.
    engine::UiEvents::PointerDown(kCentre);  // the scene in between stays free
    EXPECT_FALSE(engine::UiEvents::IsPointerOverInterface(kCentre));
}

TEST_F(UiTemplatesTest, ThePausePanelClosesOnATapBesideItButNotOnIt) {
    Mgr().OpenWindow<PauseWindow>();
    PauseWindow& pause = *PauseWindow::Instance();
    ASSERT_NE(pause.mask, nullptr);
    // Lets time pass after the opening, so that the taps meet a settled panel.
    Run(0.3f);
    Tap(kCentre);
    EXPECT_TRUE(pause.hasOpen);
    Tap(kOutside);
    // hasOpen drops with the tap itself, while hiding the window and giving up its mask are
    // checked after the closing has had 0.3 seconds.
    EXPECT_FALSE(pause.hasOpen);
    Run(0.3f);
    EXPECT_FALSE(Shown(pause));
    EXPECT_EQ(pause.mask, nullptr);
}

}  // namespace
}  // namespace ui_test
