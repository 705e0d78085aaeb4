/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle and a local
 * position, and how changes made from outside feed back into them. The table-driven test calls
 * Apply() with a parent rectangle directly. The others build objects under a canvas, run
 * UiLayout::Update() and read world corners or local positions. The anchored position is the value
 * that lasts: a layout derives the local position from it, and a local position written by other
 * code is turned back into it.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

// The first five values are inputs, the last three the expected results. Sizes and offsets are in
// parent units, while anchors and pivot are fractions from the lower left. The expected rectangle
// is relative to the object's own pivot, so its minimum is -pivot * size, and the expected local
// position is where the pivot lies in the parent.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec2 wantSize, wantLocal, wantRectMin;
};
// Names the case in test listings and failure messages.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectTransformLayout : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// The parent is 400 x 200 with its pivot in the middle: its rectangle runs from (-200, -100) to (200, 100).
TEST_P(RectTransformLayout, PlacesTheRectangleByAnchorsPivotAndOffsets) {
    const RectCase& c = GetParam();
    GameObject& object = scene.CreateObject("r");
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    const Rect& rect = rt.Apply(Rect{{-200.0f, -100.0f}, {400.0f, 200.0f}});
    EXPECT_EQ(rect.size, c.wantSize);
    EXPECT_EQ(rect.min, c.wantRectMin);
    EXPECT_EQ(glm::vec2(object.transform().localPosition()), c.wantLocal);
    // Applying a layout must leave its input as it was, or repeated layouts would make the object
    // drift.
    EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
}

// The size is the anchor span times the parent's size plus the size delta: a full stretch with
// -20, -10 gives 380 x 190. The reference point lies between the anchors at the pivot's fraction.
// In the last case both anchors span the parent and the pivot is 0, so the point is the lower-left
// corner (-200, -100); with a pivot of 0.5 it would be the middle.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout,
                         ::testing::Values(RectCase{"CentreAnchorsKeepSizeDelta",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {100, 50},
                                                    {10, 20},
                                                    {100, 50},
                                                    {10, 20},
                                                    {-50, -25}},
                                           RectCase{"FullStretchShrinksByTheSizeDelta",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {-20, -10},
                                                    {0, 0},
                                                    {380, 190},
                                                    {0, 0},
                                                    {-190, -95}},
                                           RectCase{"TopLeftCornerWithTopLeftPivot",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {50, 50},
                                                    {5, -5},
                                                    {50, 50},
                                                    {-195, 95},
                                                    {0, -50}},
                                           RectCase{"BottomRightCornerWithBottomRightPivot",
                                                    {1, 0},
                                                    {1, 0},
                                                    {1, 0},
                                                    {50, 50},
                                                    {-5, 5},
                                                    {50, 50},
                                                    {195, -95},
                                                    {-50, 0}},
                                           RectCase{"HorizontalStretchHangingFromItsTopEdge",
                                                    {0, 0.5f},
                                                    {1, 0.5f},
                                                    {0.5f, 1},
                                                    {0, 40},
                                                    {0, 100},
                                                    {400, 40},
                                                    {0, 100},
                                                    {-200, -40}},
                                           RectCase{"StretchWithAPivotOffCentreMovesTheReferencePoint",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {400, 200},
                                                    {-200, -100},
                                                    {0, 0}}),
                         [](const ::testing::TestParamInfo<RectCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(UiTest, NestedRectanglesLayOutInsideTheirParentsOnTheScreen) {
    Canvas& canvas = MakeCanvas();
    // A panel inset by 20 pixels on every side, a bar along its top, a square in the bar's right end.
    GameObject& panel = canvas.gameObject().CreateChild("Panel");
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the delta is the difference from the parent's size, so -40 takes 20
    // off each side around the centred pivot.
    panelRect.SetSizeDelta({-40, -40});
    GameObject& bar = panel.CreateChild("Bar");
    RectTransform& barRect = bar.AddComponent<RectTransform>();
    barRect.SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the height of 100 extend downwards, inside the panel.
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, 100});
    GameObject& square = bar.CreateChild("Square");
    RectTransform& squareRect = square.AddComponent<RectTransform>();
    squareRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    squareRect.SetPivot({1, 0.5f});
    squareRect.SetSizeDelta({60, 60});
    // Measured from the bar's right edge to the square's own right edge, as anchor and pivot are
    // both on that side.
    squareRect.SetAnchoredPosition({-10, 0});

    UiLayout::Update();

    const auto bars = barRect.GetWorldCorners();
    // The panel covers 20 to 700 across and 20 to 1260 up on a 720 x 1280 canvas, with world
    // coordinates starting at the lower left. The bar takes the top 100 of that, from 1160 to
    // 1260.
    EXPECT_EQ(glm::vec2(bars[0]), glm::vec2(20, 1160));   // bottom-left
    EXPECT_EQ(glm::vec2(bars[2]), glm::vec2(700, 1260));  // top-right
    const auto squares = squareRect.GetWorldCorners();
    // The right edge is 700 - 10 = 690 and the left 630. The bar's middle is at 1210, so 60 of
    // height runs from 1180 to 1240.
    EXPECT_EQ(glm::vec2(squares[0]), glm::vec2(630, 1180));
    EXPECT_EQ(glm::vec2(squares[2]), glm::vec2(690, 1240));
}

TEST_F(UiTest, AMoveMadeByATweenBecomesTheAnchoredPositionAndFollowsItsAnchor) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = Box(canvas, "Panel", {0, 0}, {400, 400});
    GameObject& corner = panel.CreateChild("Corner");
    RectTransform& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.SetAnchors({1, 1}, {1, 1});
    cornerRect.SetSizeDelta({20, 20});
    UiLayout::Update();
    // The anchor is the panel's upper-right corner, half of 400 from the centre each way, and the
    // offset is still zero.
    EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(200, 200));

    corner.transform().SetLocalPosition({180, 190, 0});  // what a local-move tween writes
    // Read before any update: the offset must already reflect the move, (180, 190) - (200, 200).
    // If the next layout used the old offset of zero, it would undo the move.
    EXPECT_EQ(cornerRect.anchoredPosition(), glm::vec2(-20, -10));
    UiLayout::Update();
    EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(180, 190));

    // The parent grows: the corner keeps its offset from the parent's top-right corner.
    RectTransform::Of(panel)->SetSizeDelta({600, 400});
    UiLayout::Update();
    // The panel's right edge moved from 200 to 300, so x becomes 300 - 20 = 280. The height did
    // not change, and neither does y.
    EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(280, 190));
    EXPECT_EQ(cornerRect.anchoredPosition(), glm::vec2(-20, -10));
}

TEST_F(UiTest, ReparentingKeepsTheAnchoredLayoutOrTheWorldPlacementAsAsked) {
    Canvas& canvas = MakeCanvas();
    GameObject& small = Box(canvas, "Small", {-200, 0}, {100, 100});
    GameObject& large = Box(canvas, "Large", {100, 0}, {300, 300});
    GameObject& badge = small.CreateChild("Badge");
    RectTransform& badgeRect = badge.AddComponent<RectTransform>();
    badgeRect.SetAnchors({0, 1}, {0, 1});
    badgeRect.SetPivot({0, 1});
    badgeRect.SetSizeDelta({10, 10});
    UiLayout::Update();
    // Index 1 is the upper-left corner, which is also the badge's pivot and anchor. Small is
    // centred at -200 with a half width of 50, which gives -250 and 50.
    EXPECT_EQ(glm::vec2(badgeRect.GetWorldCorners()[1]), At({-250, 50}));

    // Keeping local coordinates: laid out again by its anchors, at the new parent's top-left corner.
    badge.transform().SetParent(&large.transform(), false);
    UiLayout::Update();
    // Large reaches from -50 to 250 across and up to 150, so the unchanged zero offset now leads
    // to its upper-left corner.
    EXPECT_EQ(glm::vec2(badgeRect.GetWorldCorners()[1]), At({-50, 150}));

    // Keeping the world placement: it stays where it is.
    badge.transform().SetParent(&small.transform(), true);
    UiLayout::Update();
    // The layout has run again under Small, so staying put means that the anchored position was
    // recomputed on reparenting: 200 right and 100 up from Small's upper-left corner.
    EXPECT_EQ(glm::vec2(badgeRect.GetWorldCorners()[1]), At({-50, 150}));
}

TEST_F(UiTest, APositionGivenBeforeTheFirstLayoutIsTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = canvas.gameObject().CreateChild("Placed");
    // Set before the RectTransform exists, so there is no layout yet against which this could
    // count as a move. The same numbers are therefore read as an offset from the anchor, unlike a
    // position written after a layout.
    object.transform().SetLocalPosition({30, -40, 5});
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    UiLayout::Update();
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(30, -40));
    // The anchor is the canvas's lower-left corner, (-360, -640) from its centre, which gives
    // (-330, -680).
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(-360 + 30, -640 - 40, 5));  // z is left alone
}

}  // namespace
}  // namespace engine
