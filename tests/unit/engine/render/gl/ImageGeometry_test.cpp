/*
 * Checks the polygons built for interface images mainly through two measurements: the area they
 * cover and the texture position at their corners. The helpers make a shape over a 100-pixel
 * sprite and add up polygon areas, so a test can compare the pieces with the rectangle or fill
 * outline they came from. Two parameterised suites feed tables of cases through nine-slice cutting
 * and partial fills, and single tests cover exact cell corners, a bar with caps, and clipping to a
 * rectangle. Builders append to a vector that the test owns, while clipping changes its polygon in
 * place.
 */
#include "engine/render/gl/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ImageFill.h"

namespace engine {
namespace {

// Shoelace formula over x and y; z is ignored. The sum is signed, so counter-clockwise outlines
// come out positive and clockwise ones negative. A polygon without points gives 0, because the
// loop holding the modulo by the count never runs.
float Area(const ConvexPolygon& p) {
    float twice = 0.0f;
    for (int i = 0; i < p.count; ++i) {
        const GeoPoint& a = p.points[i];
        const GeoPoint& b = p.points[(i + 1) % p.count];
        twice += a.pos.x * b.pos.y - b.pos.x * a.pos.y;
    }
    return 0.5f * twice;
}

// Adds signed areas, so overlapping pieces count twice and push the total up, while a gap pulls it
// down.
float Area(const std::vector<ConvexPolygon>& polygons) {
    float sum = 0.0f;
    for (const ConvexPolygon& p : polygons)
        sum += Area(p);
    return sum;
}

// A sprite of 100 x 100 pixels filling the whole texture, bottom row at v = 1 as image rows run down.
ImageShape Shape(Rect rect, ImageType type, glm::vec4 border = glm::vec4(0.0f)) {
    ImageShape s;
    s.rect = rect;
    s.type = type;
    s.uv0 = {0.0f, 1.0f};
    s.uv1 = {1.0f, 0.0f};
    // With 100 pixels to the sprite, a border in pixels divided by 100 is its share of the
    // texture: 16 pixels are 0.16.
    s.spriteSize = {100.0f, 100.0f};
    s.border = border;
    return s;
}

// Expected cut lines from left to right, in rectangle units (x) and texture units (u). The
// border's first and third numbers are its left and right widths. In the wide panel, 20 and 30 on
// a width of 300 give cuts at 20 and 270, and at 0.2 and 0.7 of the sprite.
struct SliceCase {
    const char* what;
    Rect rect;
    glm::vec4 border;
    std::array<float, 4> x;
    std::array<float, 4> u;
};
// Names the case in test listings and failure messages.
void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.what;
}

class NineSliceGridTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceGridTest, CornersKeepTheirPixelSizeAndShrinkOnlyWhenTheyDoNotFit) {
    const SliceCase& c = GetParam();
    // Only the horizontal cuts are compared below; the vertical borders in the table are passed in
    // but have no expected values.
    const NineSliceGrid g = NineSlice(c.rect, c.border, {100, 100}, {0, 0}, {1, 1});
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g.x[i], c.x[i], 1e-4) << c.what << " x" << i;
        EXPECT_NEAR(g.u[i], c.u[i], 1e-4) << c.what << " u" << i;
    }
}

// Without borders the inner lines fall on the outer ones, which leaves the middle column the full
// width. When borders shrink to fit, only x changes: u still cuts at 0.4, so the whole corner
// picture is squeezed, not cropped.
INSTANTIATE_TEST_SUITE_P(
    Borders, NineSliceGridTest,
    ::testing::Values(
        SliceCase{"wide panel", {{0, 0}, {300, 50}}, {20, 10, 30, 10}, {0, 20, 270, 300}, {0, .2f, .7f, 1}},
        SliceCase{"no borders", {{10, 0}, {50, 50}}, {0, 0, 0, 0}, {10, 10, 60, 60}, {0, 0, 1, 1}},
        // Borders of 40 + 60 in a rectangle 50 wide: both halve, the middle vanishes.
        SliceCase{"borders wider than the rectangle",
                  {{0, 0}, {50, 50}},
                  {40, 0, 60, 0},
                  {0, 20, 20, 50},
                  {0, .4f, .4f, 1}},
        SliceCase{"borders exactly filling",
                  {{0, 0}, {100, 10}},
                  {50, 0, 50, 0},
                  {0, 50, 50, 100},
                  {0, .5f, .5f, 1}}));

TEST(ImageGeometry, SlicedImageCoversItsRectangleWithNineCellsThatMeetExactly) {
    std::vector<ConvexPolygon> out;
    BuildImageGeometry(Shape({{-100, -20}, {200, 40}}, ImageType::Sliced, {16, 16, 16, 16}), out);
    ASSERT_EQ(out.size(), 9u);
    // A total of 8000 shows that the nine cells neither overlap nor leave a gap, unless such
    // errors cancel out.
    EXPECT_NEAR(Area(out), 200.0f * 40.0f, 1e-2);
    // The lower-left cell is the sprite's corner at its own pixel size, reading the corner of the texture.
    EXPECT_EQ(out[0].points[0].pos, glm::vec3(-100, -20, 0));
    // Point 2 is the corner opposite point 0, one 16-pixel border further on both axes: -100 + 16
    // = -84 and -20 + 16 = -4. Since v runs downwards, 0.16 up from the bottom reads as 1 - 0.16 =
    // 0.84.
    EXPECT_EQ(out[0].points[2].pos, glm::vec3(-84, -4, 0));
    EXPECT_NEAR(out[0].points[2].uv.x, 0.16f, 1e-5);
    EXPECT_NEAR(out[0].points[2].uv.y, 0.84f, 1e-5);
}

TEST(ImageGeometry, ImagesWithoutSlicingAreOneQuadWhateverTheSpriteBorder) {
    std::vector<ConvexPolygon> out;
    BuildImageGeometry(Shape({{0, 0}, {10, 10}}, ImageType::Simple, {3, 3, 3, 3}), out);
    ASSERT_EQ(out.size(), 1u);
    // The vector is not cleared, and building appends to it, so the size of 2 below is the earlier
    // quad plus one new one.
    BuildImageGeometry(Shape({{0, 0}, {10, 10}}, ImageType::Sliced), out);
    EXPECT_EQ(out.size(), 2u);  // a sliced sprite without borders is a plain quad too
}

// The amount is a share from 0 to 1. What the origin number stands for depends on the method: for
// horizontal fills, 0 starts at the left and 1 at the right.
struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
};
// Names the case in test listings and failure messages.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.what;
}

// The area of the fill's own outline (unit square), which the image's pieces must add up to.
float FillArea(const std::vector<glm::vec2>& fill) {
    float twice = 0.0f;
    for (size_t i = 0; i < fill.size(); ++i) {
        const glm::vec2 a = fill[i];
        const glm::vec2 b = fill[(i + 1) % fill.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, ShowsTheShareItsFillAmountAsks) {
    const FillCase& c = GetParam();
    const std::vector<glm::vec2> fill = FillPolygon(c.method, c.origin, true, c.amount);
    for (glm::vec4 border : {glm::vec4(0.0f), glm::vec4(10.0f)}) {
        ImageShape shape = Shape({{0, 0}, {100, 100}}, ImageType::Filled, border);
        // The shape holds only a pointer to the outline, so the vector has to stay alive until the
        // geometry is built.
        shape.fill = &fill;
        std::vector<ConvexPolygon> out;
        BuildImageGeometry(shape, out);
        // Radial fills share out the angle, not the area, so the two can differ on a square. A
        // 0.04 turn from the middle of a side, for example, covers only about 0.032 of it.
        if (c.method != FillMethod::Radial360) {
            EXPECT_NEAR(FillArea(fill), c.amount, 1e-5);
        }
        // The outline lives in a unit square and the image is 100 by 100, hence the factor 10000:
        // a 0.3 horizontal fill must cover 3000. The empty fill expects 0, which no pieces at all
        // also satisfy.
        EXPECT_NEAR(Area(out), FillArea(fill) * 10000.0f, 0.5f)
            << c.what << (border.x > 0 ? " (sliced)" : "");
        if (border.x > 0.0f) continue;
        // Texture positions follow the cut: on this square sprite u equals x / 100.
        for (const ConvexPolygon& p : out) {
            for (int i = 0; i < p.count; ++i)
                EXPECT_NEAR(p.points[i].uv.x, p.points[i].pos.x / 100.0f, 1e-4) << c.what;
        }
    }
}

// Past half a turn the radial outline has an inward corner at the centre, so one convex polygon
// cannot hold it. The 0.8 and 0.97 cases check that the pieces still add up.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(FillCase{"horizontal from the left", FillMethod::Horizontal, 0, 0.3f},
                      FillCase{"horizontal from the right", FillMethod::Horizontal, 1, 0.8f},
                      FillCase{"vertical", FillMethod::Vertical, 0, 0.5f},
                      FillCase{"radial, a quarter", FillMethod::Radial360, 2, 0.25f},
                      FillCase{"radial, a sliver", FillMethod::Radial360, 3, 0.04f},
                      FillCase{"radial past half a turn", FillMethod::Radial360, 0, 0.8f},
                      FillCase{"radial, nearly full", FillMethod::Radial360, 1, 0.97f},
                      FillCase{"empty", FillMethod::Horizontal, 0, 0.0f}));

TEST(ImageGeometry, HorizontalFillOfARoundedBarKeepsItsLeftCapAndCutsStraight) {
    const std::vector<glm::vec2> fill = FillPolygon(FillMethod::Horizontal, 0, true, 0.5f);
    // Half of 400 cuts at x = 200, inside the stretched middle that runs from 15 to 385, so
    // nothing of the right cap may remain.
    ImageShape shape = Shape({{0, 0}, {400, 30}}, ImageType::Filled, {15, 15, 15, 15});
    shape.fill = &fill;
    std::vector<ConvexPolygon> out;
    BuildImageGeometry(shape, out);
    float right = 0.0f;
    bool leftCap = false;
    for (const ConvexPolygon& p : out) {
        for (int i = 0; i < p.count; ++i) {
            right = std::max(right, p.points[i].pos.x);
            // The left cap still reads the sprite's left border, unstretched.
            if (p.points[i].pos.x == 15.0f && std::abs(p.points[i].uv.x - 0.15f) < 1e-5) leftCap = true;
        }
    }
    EXPECT_FLOAT_EQ(right, 200.0f);
    EXPECT_TRUE(leftCap);
}

TEST(ImageGeometry, ClippingToARectangleInterpolatesTexturePositions) {
    ConvexPolygon quad = QuadPolygon({{0, 0}, {10, 10}}, {0, 0}, {1, 1});
    // A Rect is a corner and a size, so this one spans x 5 to 25 and y -5 to 3. Its overlap with
    // the quad is 5 by 3.
    ClipToRect(quad, {{5, -5}, {20, 8}});
    EXPECT_NEAR(Area(quad), 5.0f * 3.0f, 1e-4);
    for (int i = 0; i < quad.count; ++i) {
        EXPECT_NEAR(quad.points[i].uv.x, quad.points[i].pos.x / 10.0f, 1e-5);
        EXPECT_NEAR(quad.points[i].uv.y, quad.points[i].pos.y / 10.0f, 1e-5);
    }
    // No overlap at all must leave an empty polygon, not a flat one with leftover points.
    ClipToRect(quad, {{100, 100}, {1, 1}});
    EXPECT_TRUE(quad.empty());
}

TEST(ImageGeometry, ARotatedQuadClippedByAMaskStaysConvexAndInside) {
    ConvexPolygon diamond;
    diamond.Add({{0, -10, 0}, {0.5f, 0}});
    diamond.Add({{10, 0, 0}, {1, 0.5f}});
    diamond.Add({{0, 10, 0}, {0.5f, 1}});
    diamond.Add({{-10, 0, 0}, {0, 0.5f}});
    const Rect mask{{-6, -6}, {12, 12}};
    // Each of the four mask edges cuts off one tip of the diamond and turns one corner into two,
    // which takes four points to eight.
    ClipToRect(diamond, mask);
    // An octagon: the mask with each corner beyond |x| + |y| = 10 cut off (triangles of legs 2).
    EXPECT_EQ(diamond.count, 8);
    EXPECT_NEAR(Area(diamond), 144.0f - 4 * 2.0f, 1e-3);
    for (int i = 0; i < diamond.count; ++i) {
        const GeoPoint& p = diamond.points[i];
        // The octagon's corners lie on the mask's edges, so this also relies on Contains accepting
        // points on the edge.
        EXPECT_TRUE(mask.Contains(glm::vec2(p.pos)));
        // Texture positions stay on the diamond's own mapping: u = 0.5 + x / 20.
        EXPECT_NEAR(p.uv.x, 0.5f + p.pos.x / 20.0f, 1e-5);
    }
}

}  // namespace
}  // namespace engine
