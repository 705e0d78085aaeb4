/*
 * Checks which part of its rectangle an image shows. FillPolygon as a free function returns the
 * visible part as a polygon in the unit square, and the tests compare its corners or measure it
 * with TwiceArea. Image adds its own state on top: a clamped fill amount, a type that decides
 * whether the fill applies, and an aspect rule that shrinks the drawn rectangle.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

// Twice the signed area of a polygon (positive when counter-clockwise).
float TwiceArea(const std::vector<glm::vec2>& polygon) {
    float sum = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        // The index wraps so that the last corner joins the first. An empty polygon never enters
        // the loop and yields 0.
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// NaN needs its own row because it compares false with every bound and could slip through a plain
// clamp. Kept as NaN it would also fail here, since NaN equals nothing.
TEST_F(UiTest, FillAmountIsClampedToZeroToOne) {
    Image& image = scene.CreateObject("i").AddComponent<Image>();
    const struct {
        float given, kept;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept) << "given " << c.given;
    }
}

// Origin 0 is the left or bottom edge and 1 the right or top edge. The vectors are compared
// element by element, so the order of corners matters too: counter-clockwise from the lower left.
TEST(ImageFill, HorizontalAndVerticalFillsGrowFromTheirOrigin) {
    using V = std::vector<glm::vec2>;
    EXPECT_EQ(FillPolygon(FillMethod::Horizontal, 0, true, 0.25f),
              (V{{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}));
    EXPECT_EQ(FillPolygon(FillMethod::Horizontal, 1, true, 0.25f),
              (V{{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}));
    EXPECT_EQ(FillPolygon(FillMethod::Vertical, 0, true, 0.5f), (V{{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}));
    EXPECT_EQ(FillPolygon(FillMethod::Vertical, 1, true, 0.5f), (V{{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(FillPolygon(FillMethod::Vertical, 0, true, 0.0f).empty());
}

TEST(ImageFill, RadialFillCoversItsShareOfTheSquareFromItsOrigin) {
    for (float amount : {0.1f, 0.25f, 0.3f, 0.5f, 0.8f}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                const auto polygon = FillPolygon(FillMethod::Radial360, origin, clockwise, amount);
                // Every wedge of a square about its centre has area proportional to its angle only at quarter
                // turns; check those exactly and the orientation everywhere.
                EXPECT_GT(TwiceArea(polygon), 0.0f) << amount << " " << origin << " " << clockwise;
                // Only 0.25 and 0.5 pass this test, and both are exact in binary, so the
                // comparison with zero is reliable.
                if (std::fmod(amount, 0.25f) == 0.0f) {
                    EXPECT_NEAR(TwiceArea(polygon) * 0.5f, amount, 1e-5f) << origin << " " << clockwise;
                }
            }
        }
    }
    // A clockwise quarter from the top runs from the top middle through the top-right corner to the right.
    const auto quarter = FillPolygon(FillMethod::Radial360, 2, true, 0.25f);
    // Stops the test here on a wrong count, as the lines below index four corners. After the
    // centre they run from the end of the sweep back to its start, which keeps a clockwise fill
    // wound counter-clockwise.
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_EQ(quarter[0], glm::vec2(0.5f, 0.5f));
    EXPECT_NEAR(quarter[1].x, 1.0f, 1e-6f);
    EXPECT_NEAR(quarter[1].y, 0.5f, 1e-6f);
    EXPECT_NEAR(quarter[2].x, 1.0f, 1e-6f);
    EXPECT_NEAR(quarter[2].y, 1.0f, 1e-6f);
    EXPECT_NEAR(quarter[3].x, 0.5f, 1e-6f);
    EXPECT_NEAR(quarter[3].y, 1.0f, 1e-6f);
}

TEST_F(UiTest, OnlyAFilledImageShowsPartOfItsRectangle) {
    Image& image = scene.CreateObject("i").AddComponent<Image>();
    image.SetFillAmount(0.5f);
    // The type is not Filled yet, so the amount of 0.5 is ignored and the whole unit square
    // remains: area 1, twice that is 2.
    EXPECT_NEAR(TwiceArea(image.FillPolygon()), 2.0f, 1e-6f);
    image.SetType(ImageType::Filled);
    EXPECT_NEAR(TwiceArea(image.FillPolygon()), 1.0f, 1e-6f);
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInsideTheRectangleByThePivot) {
    Image& image = scene.CreateObject("i").AddComponent<Image>();
    const Rect wide{{-100, -25}, {200, 50}};
    EXPECT_EQ(image.DrawRect(wide, {0.5f, 0.5f}, {10, 10}), wide);
    image.SetPreserveAspect(true);
    // The square sprite is limited by the height and becomes 50 x 50. The 150 left over in width
    // is shared out by the pivot: 0.5 * 150 = 75 puts the left edge at -100 + 75 = -25.
    EXPECT_EQ(image.DrawRect(wide, {0.5f, 0.5f}, {10, 10}), (Rect{{-25, -25}, {50, 50}}));
    EXPECT_EQ(image.DrawRect(wide, {0.0f, 0.5f}, {10, 10}), (Rect{{-100, -25}, {50, 50}}));
    const Rect tall{{0, 0}, {50, 200}};
    // Here the width limits: 20 x 10 scales to 50 x 25, and a pivot at the top puts all 175 of the
    // spare height below it.
    EXPECT_EQ(image.DrawRect(tall, {0.5f, 1.0f}, {20, 10}), (Rect{{0, 175}, {50, 25}}));
}

}  // namespace
}  // namespace engine
