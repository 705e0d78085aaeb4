/*
 * Checks that a tap answers to the scene as it stands now, although the canvas keeps a record of
 * what can be hit. The fixture builds a canvas, a panel and a button and taps once to fill that
 * record; a table of changes then feeds one parameterised test, which applies a change and taps
 * the same point again. A last test asks the record itself which setters make it stale. Screen
 * size and UI events are global state, which the base fixture resets before and after a test.
 */
#include "engine/ui/UiHitCache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRaycast.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 200 x 100 button in the middle of a screen canvas, tapped once so the canvas's cache is warm; then
// something changes and the next tap, with no frame in between, must see it.
class HitCacheChange : public testing::UiTest {
public:
    static constexpr glm::vec2 kTap{60, 0};  // inside the button, off its centre

    HitCacheChange()
        : canvas(MakeCanvas()),
          panel(Box(canvas, "Panel", {0, 0}, {400, 400})),
          button(ButtonBox(panel, "Buy", {0, 0}, {200, 100}, clicks)) {
        // Also proves that the button can be hit at the start, so a later miss comes from the
        // change. The tap counts a click, hence the reset below.
        EXPECT_TRUE(UiEvents::Tap(At(kTap)));
        clicks = 0;
    }

    // Members are initialised in order of declaration: the panel needs the canvas, and the button
    // needs the panel and a reference to this counter. Keep the order.
    int clicks = 0;
    Canvas& canvas;
    GameObject& panel;
    Button& button;
};

// One change to the warmed scene, and whether the button still gets the tap after it. A tap made
// inside apply has to miss the button, because clicks is not reset before the final count.
struct Change {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(HitCacheChange&)> apply;
    bool stillClicks;
};
// Names the case in test listings and failure messages.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class HitCacheChanges : public HitCacheChange, public ::testing::WithParamInterface<Change> {};

TEST_P(HitCacheChanges, TheNextTapSeesTheChange) {
    GetParam().apply(*this);
    EXPECT_EQ(UiEvents::Tap(At(kTap)), GetParam().stillClicks);
    EXPECT_EQ(clicks, GetParam().stillClicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitCacheChanges,
    ::testing::Values(
        Change{"MovedByItsTransform",
               [](HitCacheChange& fixture) {
                   // The button now spans 200 to 400 across, past the tap at 60.
                   fixture.button.transform().SetLocalPosition({300, 0, 0});
               },
               false},
        Change{"ParentMoved",
               [](HitCacheChange& fixture) {
                   // The button's own transform is untouched; it rides along with the panel to
                   // span 150 to 250 in height, away from the tap at 0.
                   fixture.panel.transform().SetLocalPosition({0, 200, 0});
               },
               false},
        Change{"MovedBackWhereItWas",
               [](HitCacheChange& fixture) {
                   fixture.button.transform().SetLocalPosition({300, 0, 0});
                   // Taps while the button is away, so the last tap cannot succeed just by reusing
                   // the fixture's first record.
                   UiEvents::Tap(fixture.At(HitCacheChange::kTap));
                   fixture.button.transform().SetLocalPosition({0, 0, 0});
               },
               true},
        Change{"Rotated",
               [](HitCacheChange& fixture) {
                   // A quarter turn makes it 100 wide and 200 tall: the tap point is now beside it.
                   fixture.button.transform().SetLocalEulerAngles({0, 0, 90});
               },
               false},
        Change{"Resized",
               [](HitCacheChange& fixture) {
                   RectTransform::Of(fixture.button.gameObject())->SetSizeDelta({0, 0});
               },
               false},
        Change{"AnchorsChanged",
               [](HitCacheChange& fixture) {
                   RectTransform::Of(fixture.button.gameObject())->SetAnchors({1, 1}, {1, 1});
               },
               false},
        Change{"Deactivated", [](HitCacheChange& fixture) { fixture.panel.SetActive(false); }, false},
        Change{"GraphicDisabled",
               [](HitCacheChange& fixture) {
                   fixture.button.gameObject().GetComponent<Image>()->SetEnabled(false);
               },
               false},
        Change{"RaycastTargetOff",
               [](HitCacheChange& fixture) {
                   fixture.button.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
               },
               false},
        Change{"GroupStopsBlocking",
               [](HitCacheChange& fixture) {
                   // Set on the panel, yet it has to reach the button below it.
                   fixture.panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
               },
               false},
        Change{"CoveredByANewChild",
               [](HitCacheChange& fixture) {
                   // Created after the panel, the cover lies in front of it, and its half width of
                   // 75 takes in the tap at 60. It has no button, so nothing is clicked.
                   fixture.ImageBox(fixture.canvas.gameObject(), "Cover", {0, 0}, {150, 150});
               },
               false},
        Change{"CoveredByASiblingMovedToTheFront",
               [](HitCacheChange& fixture) {
                   Image& cover = fixture.ImageBox(fixture.canvas.gameObject(), "Cover", {0, 0}, {150, 150});
                   UiEvents::Tap(fixture.At(HitCacheChange::kTap));
                   // The first sibling lies behind the later ones, so the panel's button is in
                   // front again.
                   cover.gameObject().SetAsFirstSibling();
               },
               true},
        Change{"MovedUnderAHiddenParent",
               [](HitCacheChange& fixture) {
                   GameObject& hidden = fixture.canvas.gameObject().CreateChild("Hidden");
                   hidden.SetActive(false);
                   // The parent was already inactive, so the move under it has to count as a
                   // change by itself.
                   fixture.button.transform().SetParent(&hidden.transform(), false);
               },
               false},
        Change{"Destroyed",
               [](HitCacheChange& fixture) { fixture.scene.Destroy(fixture.button.gameObject()); }, false},
        Change{"ClippedByANewMask",
               [](HitCacheChange& fixture) {
                   fixture.panel.AddComponent<RectMask2D>();
                   // The two moves cancel out and the button stays under the tap, but the panel
                   // now spans 40 to 440 in height, so its mask cuts off the tap at 0.
                   RectTransform::Of(fixture.panel)->SetAnchoredPosition({0, 240});
                   RectTransform::Of(fixture.button.gameObject())->SetAnchoredPosition({0, -240});
               },
               false},
        Change{"ScreenResized", [](HitCacheChange&) { Screen::SetSize(1440, 2560); }, false},
        Change{"ScaledToZero",
               [](HitCacheChange& fixture) { fixture.panel.transform().SetLocalScale(glm::vec3(0.0f)); },
               false},
        Change{"PlacedByANewGrid",
               [](HitCacheChange& fixture) {
                   // No frame runs before the tap, so the tap itself has to see the grid's
                   // placement: a cell from -200 to -150 across.
                   GridLayoutGroup& grid = fixture.panel.AddComponent<GridLayoutGroup>();
                   grid.SetCellSize({50, 50});  // the button moves to the panel's top-left cell
               },
               false}),
    [](const ::testing::TestParamInfo<Change>& caseInfo) { return caseInfo.param.name; });

TEST_F(HitCacheChange, AnUnchangedCanvasIsNotRecordedAgain) {
    UiHitCache& cache = canvas.hitCache();
    EXPECT_TRUE(cache.Valid(canvas));
    button.gameObject().GetComponent<Image>()->SetColor({1, 0, 0, 1});  // looks only
    RectTransform::Of(panel)->SetAnchoredPosition({0, 0});              // the same place, through a setter
    button.transform().SetLocalPosition({0, 0, 0});
    EXPECT_FALSE(cache.Valid(canvas));  // a setter ran: recorded again, to be sure
    // A layout pass is enough to bring the record up to date; no tap is needed.
    UiLayout::Update();
    EXPECT_TRUE(cache.Valid(canvas));
    button.gameObject().GetComponent<Image>()->SetFillAmount(0.5f);
    EXPECT_TRUE(cache.Valid(canvas));
}

}  // namespace
}  // namespace engine
