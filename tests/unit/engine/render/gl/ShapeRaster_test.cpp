#include "engine/render/gl/ShapeRaster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int Alpha(const Bitmap& b, int x, int y) {
    return b.At(x, y)[3];
}

Sprite ShapeSprite(SpriteShape shape) {
    Sprite s;
    s.kind = SpriteKind::Shape;
    s.shape = shape;
    s.color = {1.0f, 0.5f, 0.0f, 1.0f};
    return s;
}

TEST(ShapeRaster, ACircleIsOpaqueInsideTransparentInItsCornersAndSoftOnItsRim) {
    const Bitmap b = RasterizeShape(ShapeSprite(SpriteShape::Circle), 64, 64, 1.0f);
    EXPECT_EQ(Alpha(b, 32, 32), 255);
    EXPECT_EQ(Alpha(b, 0, 0), 0);
    EXPECT_EQ(Alpha(b, 63, 63), 0);
    EXPECT_EQ(Alpha(b, 2, 32), 255);  // the rim at the middle of each side
    // Along the diagonal the edge crosses pixels partly: some pixel there is neither empty nor full.
    bool partial = false;
    for (int i = 0; i < 32; ++i)
        partial = partial || (Alpha(b, i, i) > 0 && Alpha(b, i, i) < 255);
    EXPECT_TRUE(partial);
    // Transparent pixels keep the colour, so filtering towards them does not darken the edge.
    EXPECT_EQ(b.At(0, 0)[0], 255);
    EXPECT_EQ(b.At(0, 0)[1], 128);
}

TEST(ShapeRaster, RoundedCornersScaleWithTheBitmap) {
    Sprite s = ShapeSprite(SpriteShape::RoundedRect);
    s.radius = 10.0f;
    const Bitmap once = RasterizeShape(s, 64, 64, 1.0f);
    const Bitmap twice = RasterizeShape(s, 128, 128, 2.0f);
    EXPECT_EQ(Alpha(once, 0, 0), 0);
    EXPECT_EQ(Alpha(once, 32, 0), 255);  // the straight edge is full
    EXPECT_EQ(Alpha(once, 5, 5), 255);   // inside the arc of radius 10
    EXPECT_EQ(Alpha(once, 2, 2), 0);     // outside it
    EXPECT_EQ(Alpha(twice, 4, 4), 0);    // the same place at twice the size
    EXPECT_EQ(Alpha(twice, 10, 10), 255);
    s.radius = 0.0f;
    EXPECT_EQ(Alpha(RasterizeShape(s, 16, 16, 1.0f), 0, 0), 255);
}

TEST(ShapeRaster, AStarFillsItsArmsAndLeavesTheGapsBetweenThem) {
    Sprite s = ShapeSprite(SpriteShape::Star);
    s.points = 5;
    s.innerRatio = 0.4f;
    const Bitmap b = RasterizeShape(s, 100, 100, 1.0f);
    EXPECT_EQ(Alpha(b, 50, 50), 255);
    EXPECT_EQ(Alpha(b, 50, 3), 255);  // the top arm (rows run down)
    EXPECT_EQ(Alpha(b, 20, 5), 0);    // beside the top arm
    EXPECT_EQ(Alpha(b, 50, 97), 0);   // a gap between the two lower arms
}

TEST(ShapeRaster, GradientsRunBottomToTopOrLeftToRight) {
    Sprite s = ShapeSprite(SpriteShape::Gradient);
    s.color = {1.0f, 0.0f, 0.0f, 1.0f};
    s.endColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const Bitmap up = RasterizeShape(s, 8, 100, 1.0f);
    EXPECT_GT(up.At(4, 99)[0], 250);  // bottom row: the first colour
    EXPECT_GT(up.At(4, 0)[2], 250);   // top row: the last
    EXPECT_EQ(Alpha(up, 0, 0), 255);  // no rounding unless asked
    s.vertical = false;
    const Bitmap across = RasterizeShape(s, 100, 8, 1.0f);
    EXPECT_GT(across.At(0, 4)[0], 250);
    EXPECT_GT(across.At(99, 4)[2], 250);
}

TEST(ShapeRaster, ASoftDotFadesFromItsCentreToNothingAtItsRim) {
    const Bitmap b = SoftDot(32);
    EXPECT_EQ(Alpha(b, 16, 16), 255);
    EXPECT_LT(Alpha(b, 0, 16), 8);
    EXPECT_EQ(Alpha(b, 0, 0), 0);
    EXPECT_GT(Alpha(b, 16, 16), Alpha(b, 22, 16));
    EXPECT_GT(Alpha(b, 22, 16), Alpha(b, 28, 16));
}

TEST(Bitmap, ShrinkingAveragesCoverageWithoutDarkeningColour) {
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = b.At(x, y);
            // Left half opaque red, right half transparent black.
            p[0] = x < 2 ? 255 : 0;
            p[3] = x < 2 ? 255 : 0;
        }
    }
    const Bitmap half = ResizeArea(b, 1, 1);
    EXPECT_EQ(half.At(0, 0)[0], 255);  // still fully red where anything is
    EXPECT_NEAR(half.At(0, 0)[3], 128, 1);
}

TEST(Bitmap, FittingKeepsTheAspectAndCentres) {
    Bitmap wide(40, 20);
    for (auto& v : wide.pixels)
        v = 255;
    const Bitmap fitted = FitInside(wide, 20, 20);
    EXPECT_EQ(fitted.width, 20);
    EXPECT_EQ(fitted.height, 20);
    EXPECT_EQ(fitted.At(10, 2)[3], 0);  // above the picture
    EXPECT_EQ(fitted.At(10, 10)[3], 255);
    EXPECT_EQ(fitted.At(10, 17)[3], 0);  // below it
}

}  // namespace
}  // namespace engine
