#include "engine/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A screen canvas with one 200 x 100 button in the middle.
class UiEventsTest : public testing::UiTest {
protected:
    UiEventsTest()
        : canvas(MakeCanvas()), button(ButtonBox(canvas.gameObject(), "Buy", {0, 0}, {200, 100}, clicks)) {}

    GameObject& Hit(glm::vec2 canvasPoint) {
        UiHit hit;
        EXPECT_TRUE(UiRaycast::Raycast(At(canvasPoint), hit));
        return hit.object ? *hit.object : canvas.gameObject();
    }

    int clicks = 0;
    Canvas& canvas;
    Button& button;
};

TEST_F(UiEventsTest, PressAndReleaseOverTheButtonClickItOnce) {
    EXPECT_TRUE(UiEvents::PointerDown(At({90, 40})));  // near a corner, still inside
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UiEvents::PointerUp(At({-90, -40})));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UiEvents::PointerUp(At({0, 0})));  // a second release without a press does nothing
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, ReleasingAnywhereElseClicksNothing) {
    int otherClicks = 0;
    ButtonBox(canvas.gameObject(), "Other", {0, 300}, {200, 100}, otherClicks);
    UiEvents::PointerDown(At({0, 0}));
    UiEvents::PointerUp(At({0, 300}));  // released over another button
    UiEvents::PointerDown(At({0, 300}));
    UiEvents::PointerUp(At({0, 0}));  // and the other way round
    UiEvents::PointerDown(At({0, 0}));
    UiEvents::PointerUp(At({0, -300}));  // released over nothing
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiEventsTest, AButtonDipsWhileHeldOverItAndComesBackOnRelease) {
    GameObject& object = button.gameObject();
    object.transform().SetLocalScale(glm::vec3(2.0f));
    UiEvents::PointerDown(At({0, 0}));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.9f));
    UiEvents::PointerMove(At({0, 400}));  // off the button: back to normal, still held
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2.0f));
    UiEvents::PointerMove(At({10, 0}));
    EXPECT_TRUE(button.isPressed());
    UiEvents::PointerUp(At({10, 0}));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, ThePressListenerHearsEveryPressOnAButtonThatWouldClick) {
    std::vector<Button*> pressed;
    UiEvents::SetPressListener([&](Button& b) { pressed.push_back(&b); });
    UiEvents::PointerDown(At({0, 0}));
    EXPECT_EQ(pressed, std::vector<Button*>{&button}) << "at the press, before any release";
    UiEvents::PointerMove(At({0, 400}));
    UiEvents::PointerMove(At({0, 0}));  // back over it: the same press, no second call
    UiEvents::PointerUp(At({0, 0}));
    EXPECT_EQ(pressed.size(), 1u);
    UiEvents::Tap(At({0, 300}));  // nothing there
    button.SetInteractable(false);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(pressed.size(), 1u) << "neither empty space nor a button that cannot click";
    button.SetInteractable(true);
    UiEvents::SetPressListener(nullptr);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, ACoveringImageTakesTheTapButAClickThroughOneDoesNot) {
    Image& cover = ImageBox(canvas.gameObject(), "Cover", {50, 0}, {200, 200});  // later sibling: on top
    EXPECT_EQ(&Hit({0, 0}), &cover.gameObject());
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    UiEvents::Tap(At({-90, 0}));  // the part of the button left uncovered
    EXPECT_EQ(clicks, 1);

    cover.SetRaycastTarget(false);
    UiEvents::Tap(At({0, 0}));
    cover.SetRaycastTarget(true);
    cover.SetEnabled(false);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 3);

    // An invisible image still stops taps, as full-area close buttons rely on.
    cover.SetEnabled(true);
    cover.SetColor({1, 1, 1, 0});
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiEventsTest, ChildrenAreOnTopOfTheirParentAndTheirTapsGoToTheButtonAbove) {
    Text& label = Box(button.gameObject(), "Text", {0, 0}, {100, 40}).AddComponent<Text>();
    EXPECT_EQ(&Hit({0, 0}), &label.gameObject());
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, CanvasGroupsDecideWhetherTapsStopAndWhetherButtonsClick) {
    GameObject& behind = canvas.gameObject();
    Image& backdrop = behind.AddComponent<Image>();  // the canvas itself catches what passes through
    CanvasGroup& group = button.gameObject().AddComponent<CanvasGroup>();

    group.SetBlocksRaycasts(false);  // taps pass through the whole group
    EXPECT_EQ(&Hit({0, 0}), &backdrop.gameObject());
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);

    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);  // the group still stops the tap, but its button does not click
    EXPECT_EQ(&Hit({0, 0}), &button.gameObject());
    UiEvents::PointerDown(At({0, 0}));
    EXPECT_FALSE(button.isPressed());
    UiEvents::PointerUp(At({0, 0}));
    EXPECT_EQ(clicks, 0);

    group.SetInteractable(true);
    group.SetAlpha(0.0f);  // see-through, but as in a real engine it still takes taps
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);

    // A group that ignores its parents is not stopped by a blocking-off group above it.
    CanvasGroup& outer = canvas.gameObject().AddComponent<CanvasGroup>();
    outer.SetBlocksRaycasts(false);
    EXPECT_FALSE(UiEvents::IsPointerOverInterface(At({0, 0})));
    group.SetIgnoreParentGroups(true);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, InactiveObjectsDisabledButtonsAndNonInteractableButtonsGetNoClicks) {
    button.gameObject().SetActive(false);
    EXPECT_FALSE(UiEvents::Tap(At({0, 0})));
    button.gameObject().SetActive(true);
    canvas.gameObject().SetActive(false);
    EXPECT_FALSE(UiEvents::PointerDown(At({0, 0})));
    EXPECT_FALSE(UiEvents::PointerUp(At({0, 0})));
    canvas.gameObject().SetActive(true);
    button.SetInteractable(false);
    EXPECT_FALSE(UiEvents::Tap(At({0, 0})));
    button.SetInteractable(true);
    button.SetEnabled(false);
    EXPECT_FALSE(UiEvents::Tap(At({0, 0})));
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    EXPECT_TRUE(UiEvents::Tap(At({0, 0})));
}

TEST_F(UiEventsTest, AButtonDeactivatedOrDestroyedWhileHeldIsNotClicked) {
    UiEvents::PointerDown(At({0, 0}));
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.isPressed());
    button.gameObject().SetActive(true);
    EXPECT_FALSE(UiEvents::PointerUp(At({0, 0})));

    UiEvents::PointerDown(At({0, 0}));
    scene.Destroy(button.gameObject());
    EXPECT_FALSE(UiEvents::PointerUp(At({0, 0})));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsTest, AMaskClipsWhatLiesOutsideItForTaps) {
    GameObject& viewport = Box(canvas, "Viewport", {0, -300}, {200, 100});
    viewport.AddComponent<RectMask2D>();
    int rowClicks = 0;
    ButtonBox(viewport, "Row", {0, 0}, {200, 300}, rowClicks);  // taller than its viewport
    UiEvents::Tap(At({0, -300}));
    EXPECT_EQ(rowClicks, 1);
    UiEvents::Tap(At({0, -380}));  // on the row, outside the viewport
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FALSE(UiEvents::IsPointerOverInterface(At({0, -380})));
}

TEST_F(UiEventsTest, AListenerCanRemoveItselfAndListenersComeOffByIdOrOwner) {
    int order = 0;
    int first = 0;
    int owned = 0;
    ClickEvent::Id self = 0;
    self = button.onClick.Add([&] {
        first = ++order;
        button.onClick.Remove(self);
    });
    const int owner = 0;
    button.onClick.Add(&owner, [&] { owned = ++order; });
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(clicks, 1);  // the fixture's own listener ran too
    EXPECT_EQ(button.onClick.count(), 2u);
    EXPECT_EQ(button.onClick.RemoveOwner(&owner), 1);
    button.onClick.RemoveAll();
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, HigherSortingOrderCanvasesAreHitFirst) {
    Canvas& popup = MakeCanvas("Popup", 5);
    int popupClicks = 0;
    ButtonBox(popup.gameObject(), "Close", {0, 0}, {50, 50}, popupClicks);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(popupClicks, 1);
    popup.SetSortingOrder(-5);
    UiEvents::Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, ThingsScaledToZeroCannotBeHit) {
    button.transform().SetLocalScale(glm::vec3(0.0f));  // a window at the start of its scale-in
    EXPECT_FALSE(UiEvents::Tap(At({0, 0})));
}

// A world canvas facing a camera: its plane 10 units in front, one canvas unit one hundredth of a world unit.
class WorldCanvasTest : public testing::UiTest {
protected:
    WorldCanvasTest() {
        GameObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        Canvas& canvas = MakeCanvas("FloorUI");
        canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
        world = &canvas;
        RectTransform::Of(canvas.gameObject())->SetSizeDelta({400, 400});
        canvas.transform().SetLocalPosition({0, 0, 10});
        canvas.transform().SetLocalScale(glm::vec3(0.01f));
        target = &ButtonBox(canvas.gameObject(), "Upgrade", {100, 0}, {100, 100}, clicks);
    }

    glm::vec2 ScreenOf(glm::vec3 worldPoint) const {
        return glm::vec2(camera->WorldToScreenPoint(worldPoint));
    }

    Camera* camera = nullptr;
    Canvas* world = nullptr;
    Button* target = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, APointerRayFromTheCameraReachesButtonsOnTheCanvasPlane) {
    // The button spans x 0.5 .. 1.5 world units at depth 10.
    EXPECT_TRUE(UiEvents::Tap(ScreenOf({1.0f, 0.0f, 10.0f})));
    EXPECT_FALSE(UiEvents::Tap(ScreenOf({-1.0f, 0.0f, 10.0f})));
    EXPECT_EQ(clicks, 1);

    // Seen from an angle the ray still meets the plane where the button is.
    camera->transform().SetLocalPosition({-3, 2, 0});
    camera->transform().SetLocalEulerAngles({10, 15, 0});
    EXPECT_TRUE(UiEvents::Tap(ScreenOf({1.4f, 0.4f, 10.0f})));
    EXPECT_FALSE(UiEvents::Tap(ScreenOf({1.6f, 0.0f, 10.0f})));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WorldCanvasTest, ScreenCanvasesComeBeforeWorldCanvasesAndNoCameraMeansNoHit) {
    Canvas& hud = MakeCanvas("Hud", -100);  // a low order still wins over any world canvas
    Image& bar = ImageBox(hud.gameObject(), "Bar", {0, 0}, {720, 1280});
    EXPECT_FALSE(UiEvents::Tap(ScreenOf({1.0f, 0.0f, 10.0f})));
    bar.SetRaycastTarget(false);
    EXPECT_TRUE(UiEvents::Tap(ScreenOf({1.0f, 0.0f, 10.0f})));

    const glm::vec2 onButton = ScreenOf({1.0f, 0.0f, 10.0f});
    camera->SetMain(false);
    EXPECT_FALSE(UiEvents::Tap(onButton));
    world->SetEventCamera(camera);
    EXPECT_TRUE(UiEvents::Tap(onButton));
    world->SetEventCamera(nullptr);
}

TEST_F(WorldCanvasTest, TheNearerOfTwoWorldCanvasesWinsAtEqualOrder) {
    Canvas& nearer = MakeCanvas("Nearer");
    nearer.SetRenderMode(CanvasRenderMode::WorldSpace);
    RectTransform::Of(nearer.gameObject())->SetSizeDelta({400, 400});
    nearer.transform().SetLocalPosition({0, 0, 5});
    nearer.transform().SetLocalScale(glm::vec3(0.01f));
    int nearClicks = 0;
    ButtonBox(nearer.gameObject(), "Panel", {0, 0}, {400, 400}, nearClicks);
    UiEvents::Tap(ScreenOf({1.0f, 0.0f, 10.0f}));
    EXPECT_EQ(nearClicks, 1);
    EXPECT_EQ(clicks, 0);
    world->SetSortingOrder(1);
    UiEvents::Tap(ScreenOf({1.0f, 0.0f, 10.0f}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
