/*
 * Checks how a canvas maps its units to the screen and how root canvases are ordered. The fixture
 * supplies the scene and canvas builders; tests set the screen size, run the layout and compare
 * the resulting rectangles in pixels.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

// `match` weighs the two ratios: 0 follows the width alone, 1 the height alone.
struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float wantScale;
};
// Names the case in test listings and failure messages.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// Against the 720 by 1280 design size, a 720 by 1560 screen has ratios 1 and 1.21875. Halfway in
// log space is their geometric mean, the square root of 1.21875 = 1.10397, where a plain average
// would give 1.109.
TEST_P(CanvasScaling, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = MakeCanvas();
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.wantScale, 1e-4f);

    // The canvas covers the screen exactly: its rectangle is the screen divided by the scale.
    const Rect rect = UiLayout::LayOutCanvas(canvas);
    EXPECT_NEAR(rect.size.x * c.wantScale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(rect.size.y * c.wantScale, static_cast<float>(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScaleCase{"DesignSize", 720, 1280, 0.5f, 1.0f},
                                           ScaleCase{"SameAspectLarger", 1080, 1920, 0.5f, 1.5f},
                                           ScaleCase{"TallMatchingWidth", 720, 1560, 0.0f, 1.0f},
                                           ScaleCase{"TallMatchingHeight", 720, 1560, 1.0f, 1.21875f},
                                           ScaleCase{"TallHalfWay", 720, 1560, 0.5f, 1.103970f},
                                           ScaleCase{"WideHalfWay", 1440, 1280, 0.5f, 1.414214f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& caseInfo) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return caseInfo.param.name;
                         });

TEST_F(UiTest, AScreenCanvasPinsCornersToTheScreenAtAnySize) {
    Screen::SetSize(1000, 1500);
    Canvas& canvas = MakeCanvas();
    // Even under a moved, scaled parent the canvas's world space is screen pixels.
    GameObject& root = scene.CreateObject("UIRoot");
    // If the parent's transform leaked in, the corner would land at (2050, 3060) instead of (1000,
    // 1500).
    root.transform().SetLocalPosition({50, 60, 7});
    root.transform().SetLocalScale(glm::vec3(2.0f));
    canvas.transform().SetParent(&root.transform(), false);
    GameObject& corner = canvas.gameObject().CreateChild("TopRight");
    RectTransform& rt = corner.AddComponent<RectTransform>();
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({100, 50});
    UiLayout::Update();

    const float scale = canvas.scaleFactor();
    const auto corners = rt.GetWorldCorners();
    // Corner 2 is the top right and corner 0 the bottom left. The size is in canvas units, hence
    // the factor `scale` in the expected pixels.
    EXPECT_NEAR(corners[2].x, 1000.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1500.0f, 1e-3f);
    EXPECT_NEAR(corners[0].x, 1000.0f - 100.0f * scale, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1500.0f - 50.0f * scale, 1e-3f);
}

// The world canvas comes first despite its order of 50, and the nested one is left out despite its
// 100.
TEST_F(UiTest, RootCanvasesComeWorldFirstThenBySortingOrderAndInnerCanvasesBelongToTheirRoot) {
    Canvas& top = MakeCanvas("Top", 10);
    Canvas& bottom = MakeCanvas("Bottom", -5);
    Canvas& world = MakeCanvas("World", 50);
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    Canvas& middle = MakeCanvas("Middle", 0);
    Canvas& inner = Box(middle, "Inner", {0, 0}, {10, 10}).AddComponent<Canvas>();
    inner.SetSortingOrder(100);

    std::vector<Canvas*> order;
    Canvas::RootCanvases(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{&world, &bottom, &middle, &top}));
    EXPECT_FALSE(inner.isRootCanvas());

    // Deactivating a root removes it from the list, and the call replaces the vector's old
    // contents.
    middle.gameObject().SetActive(false);
    Canvas::RootCanvases(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{&world, &bottom, &top}));
}

}  // namespace
}  // namespace engine
