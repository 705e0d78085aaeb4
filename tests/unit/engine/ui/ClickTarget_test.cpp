/*
 * Checks that FindClickTarget reports where a control can be tapped, or names exactly what
 * prevents it. The fixture builds a reachable button inside a window. Each failure case then
 * changes one thing about that setup and compares the reason text, while the success cases also
 * send a real tap to the reported point and count the clicks.
 */
#include "engine/ui/ClickTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// "Canvas/Window/Buy": a button in a window panel.
class ClickTargetTest : public testing::UiTest {
public:
    // Members initialise in declaration order, and each step uses the earlier ones: the window
    // needs the canvas, and the button needs the window and the counter. Keep `clicks` declared
    // first. The offsets add up to (50, 0) from the canvas centre.
    ClickTargetTest()
        : canvas(MakeCanvas()),
          window(Box(canvas, "Window", {0, 100}, {600, 400})),
          buy(ButtonBox(window, "Buy", {50, -100}, {200, 80}, clicks)) {}

    int clicks = 0;
    Canvas& canvas;
    GameObject& window;
    Button& buy;
};

TEST_F(ClickTargetTest, AVisibleButtonIsReachableAtItsCentreAndATapThereClicksIt) {
    const ClickCheck check = FindClickTarget(buy.gameObject());
    EXPECT_TRUE(check.reachable) << check.reason;
    EXPECT_EQ(check.screenPoint, At({50, 0}));
    EXPECT_EQ(check.button, &buy);
    EXPECT_TRUE(UiEvents::Tap(check.screenPoint));
    EXPECT_EQ(clicks, 1);
    // A label inside the button is part of it.
    Box(buy.gameObject(), "Text", {0, 0}, {100, 30}).AddComponent<Image>();
    // The label covers the button's centre, yet a hit on a child still counts as reaching the
    // button.
    EXPECT_TRUE(FindClickTarget(buy.gameObject()).reachable);
}

// One way to make the button unreachable: `arrange` alters the fresh fixture, and `reason` is the
// exact message expected, including the object's path.
struct Blocker {
    const char* name;
    std::function<void(ClickTargetTest&)> arrange;
    const char* reason;
};
// Names the case in test listings and failure messages.
void PrintTo(const Blocker& c, std::ostream* os) {
    *os << c.name;
}

class ClickTargetFailure : public ClickTargetTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(ClickTargetFailure, NamesWhatKeepsTheTapFromTheControl) {
    GetParam().arrange(*this);
    const ClickCheck check = FindClickTarget(buy.gameObject());
    EXPECT_FALSE(check.reachable);
    EXPECT_EQ(check.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTargetFailure,
    ::testing::Values(
        Blocker{"InactiveWindow", [](ClickTargetTest& fixture) { fixture.window.SetActive(false); },
                "hidden: Canvas/Window is inactive"},
        Blocker{"TransparentGroup",
                [](ClickTargetTest& fixture) { fixture.window.AddComponent<CanvasGroup>().SetAlpha(0); },
                "hidden: group Canvas/Window has alpha 0"},
        Blocker{"ScaledToZero",
                [](ClickTargetTest& fixture) { fixture.window.transform().SetLocalScale(glm::vec3(0.0f)); },
                "hidden: Canvas/Window is scaled to zero"},
        Blocker{"GroupLetsTapsThrough",
                [](ClickTargetTest& fixture) {
                    fixture.window.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                },
                "not reachable: group Canvas/Window blocks no raycasts"},
        Blocker{"NotInteractable", [](ClickTargetTest& fixture) { fixture.buy.SetInteractable(false); },
                "not interactable: Canvas/Window/Buy"},
        Blocker{"CoveredByAnotherWindow",
                [](ClickTargetTest& fixture) {
                    // Despite its name this is a plain image with no mask component. It is added
                    // after the window and fills the 720 by 1280 canvas, so it lies in front of
                    // the button.
                    fixture.ImageBox(fixture.canvas.gameObject(), "Mask", {0, 0}, {720, 1280});
                },
                "covered by Canvas/Mask"},
        Blocker{"OffScreen",
                [](ClickTargetTest& fixture) {
                    // The button's centre moves to y 640 + 2000 - 100 = 2540, far above the
                    // screen, while x stays at 360 + 50 = 410.
                    RectTransform::Of(fixture.window)->SetAnchoredPosition({0, 2000});
                },
                "off screen: Canvas/Window/Buy is at (410, 2540)"},
        Blocker{"ClippedByAMask",
                [](ClickTargetTest& fixture) {
                    // Shrinking the window is what causes the clipping. At height 100 it reaches
                    // 50 below its centre, while the button spans 60 to 140 below. At the original
                    // 400 the button would still be inside.
                    fixture.window.AddComponent<RectMask2D>();
                    RectTransform::Of(fixture.window)->SetSizeDelta({600, 100});
                },
                "clipped by mask Canvas/Window"},
        Blocker{"NoTargetOfItsOwn",
                [](ClickTargetTest& fixture) {
                    // The window needs an image of its own so that something behind the button
                    // receives the tap and can be named.
                    fixture.window.AddComponent<Image>();
                    fixture.buy.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
                },
                "no raycast target on Canvas/Window/Buy: the tap reaches Canvas/Window behind it"}),
    [](const ::testing::TestParamInfo<Blocker>& caseInfo) { return caseInfo.param.name; });

// Without a canvas there is no screen position at all, so ScreenCenter returns an empty optional.
TEST_F(ClickTargetTest, AControlOutsideAnyCanvasIsNotClickable) {
    GameObject& loose = scene.CreateObject("Loose");
    const ClickCheck check = FindClickTarget(loose);
    EXPECT_FALSE(check.reachable);
    EXPECT_EQ(check.reason, "not on a canvas: Loose");
    EXPECT_FALSE(ScreenCenter(loose).has_value());
}

TEST_F(ClickTargetTest, AWorldCanvasControlIsFoundThroughTheCamera) {
    scene.CreateObject("Camera").AddComponent<Camera>();
    Canvas& world = MakeCanvas("FloorUI");
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    // The canvas is straight ahead of the camera, so its centre projects to the middle of the
    // screen, (360, 640). At scale 0.01 the 100-unit button is 1 world unit wide.
    world.transform().SetLocalPosition({0, 0, 10});
    world.transform().SetLocalScale(glm::vec3(0.01f));
    int upgrades = 0;
    Button& upgrade = ButtonBox(world.gameObject(), "Upgrade", {0, 0}, {100, 100}, upgrades);
    canvas.gameObject().SetActive(false);  // the screen canvas would cover the middle

    const ClickCheck check = FindClickTarget(upgrade.gameObject());
    EXPECT_TRUE(check.reachable) << check.reason;
    EXPECT_NEAR(check.screenPoint.x, 360.0f, 1e-3f);
    EXPECT_NEAR(check.screenPoint.y, 640.0f, 1e-3f);
    EXPECT_TRUE(UiEvents::Tap(check.screenPoint));
    EXPECT_EQ(upgrades, 1);
}

}  // namespace
}  // namespace engine
