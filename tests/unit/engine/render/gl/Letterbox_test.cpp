/*
 * Checks how a 720 by 1280 design picture is fitted into a drawable of another shape, and how
 * positions convert between the two. A table of window sizes fixes the expected offset and size in
 * whole pixels. The remaining tests take one fitted box each and check pointer mapping, scale and
 * degenerate sizes.
 */
#include "engine/render/gl/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The drawable's size, then the expected offset and size of the picture within it.
struct FitCase {
    const char* what;
    int drawableWidth, drawableHeight;
    int x, y, width, height;
};
// Names the case in test listings and failure messages.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, PutsTheDesignPictureInTheMiddleAtTheLargestScaleThatFits) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(720, 1280, c.drawableWidth, c.drawableHeight);
    EXPECT_EQ(box.x, c.x) << c.what;
    EXPECT_EQ(box.y, c.y) << c.what;
    EXPECT_EQ(box.width, c.width) << c.what;
    EXPECT_EQ(box.height, c.height) << c.what;
    // The design's corners land on the picture's corners.
    EXPECT_NEAR(box.DesignToDrawable({0, 0}).x, c.x, 1e-3) << c.what;
    EXPECT_NEAR(box.DesignToDrawable({720, 1280}).y, c.y + c.height, 1e-3) << c.what;
}

// The smaller of the two ratios sets the scale. For the landscape case it is 720 / 1280 = 0.5625,
// so the width is 405 and the offset (1280 - 405) / 2 = 437.5 drops to 437. For 451 by 801 the
// height decides, and the width of about 450.6 rounds up to 451.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{"design size", 720, 1280, 0, 0, 720, 1280},
                      FitCase{"phone window", 450, 800, 0, 0, 450, 800},
                      FitCase{"HiDPI phone window", 900, 1600, 0, 0, 900, 1600},
                      FitCase{"too wide: bars left and right", 1000, 1280, 140, 0, 720, 1280},
                      FitCase{"too tall: bars above and below", 720, 1500, 0, 110, 720, 1280},
                      FitCase{"landscape", 1280, 720, 437, 0, 405, 720},
                      FitCase{"odd sizes round to whole pixels", 451, 801, 0, 0, 451, 801}));

TEST(Letterbox, PointerPositionsMapToDesignPixelsAndBack) {
    // The height fits exactly, so the scale is 1 and the spare 280 pixels make two bars of 140.
    // Mapping back is then just x - 140: 500 becomes 360, 20 becomes -120 and 990 becomes 850.
    const Letterbox box = Letterbox::Fit(720, 1280, 1000, 1280);
    EXPECT_EQ(box.DrawableToDesign({140, 0}), glm::vec2(0, 0));
    EXPECT_EQ(box.DrawableToDesign({500, 640}), glm::vec2(360, 640));
    // A tap in a bar lies outside the design area, so it reaches no control.
    EXPECT_LT(box.DrawableToDesign({20, 640}).x, 0.0f);
    EXPECT_GT(box.DrawableToDesign({990, 640}).x, 720.0f);
    const glm::vec2 p{123.5f, 777.25f};
    EXPECT_NEAR(box.DrawableToDesign(box.DesignToDrawable(p)).x, p.x, 1e-3);
    EXPECT_NEAR(box.DrawableToDesign(box.DesignToDrawable(p)).y, p.y, 1e-3);
}

TEST(Letterbox, HalfSizeWindowHalvesEveryDistance) {
    const Letterbox box = Letterbox::Fit(720, 1280, 360, 640);
    EXPECT_FLOAT_EQ(box.scale, 0.5f);
    EXPECT_EQ(box.DrawableToDesign({180, 320}), glm::vec2(360, 640));
}

TEST(Letterbox, DegenerateSizesStillGiveAUsablePicture) {
    const Letterbox box = Letterbox::Fit(720, 1280, 0, -5);
    EXPECT_GE(box.width, 1);
    EXPECT_GE(box.height, 1);
    // Mapping back to the design has to undo the scale, so a scale of zero would leave it without
    // a finite answer.
    EXPECT_GT(box.scale, 0.0f);
}

}  // namespace
}  // namespace engine
