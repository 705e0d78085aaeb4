#include "engine/platform/PointerMapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct MappingCase {
    const char* what;
    glm::ivec2 window;    // points
    glm::ivec2 drawable;  // pixels
    glm::vec2 point;      // window points, origin top-left
    glm::vec2 design;     // expected design pixels, origin bottom-left
};
// Names the case in test listings and failure messages.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.what;
}

class PointerMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PointerMappingTest, MapsWindowPointsOntoTheDesignPictureWhereTheRendererDrawsIt) {
    const MappingCase& c = GetParam();
    const PointerMapping mapping(c.window, c.drawable, {720, 1280});
    const glm::vec2 design = mapping.FromWindowPoint(c.point);
    EXPECT_NEAR(design.x, c.design.x, 0.01f) << c.what;
    EXPECT_NEAR(design.y, c.design.y, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PointerMappingTest,
    ::testing::Values(
        // The default window has the design's shape: only the scale and the flip of y apply.
        MappingCase{"top-left corner", {450, 800}, {450, 800}, {0, 0}, {0, 1280}},
        MappingCase{"bottom-right corner", {450, 800}, {450, 800}, {450, 800}, {720, 0}},
        MappingCase{"centre", {450, 800}, {450, 800}, {225, 400}, {360, 640}},
        MappingCase{"a point near the bottom", {450, 800}, {450, 800}, {100, 700}, {160, 160}},
        // HiDPI: twice the pixels behind every point changes nothing for the player.
        MappingCase{"hidpi centre", {450, 800}, {900, 1600}, {225, 400}, {360, 640}},
        MappingCase{"hidpi near the bottom", {450, 800}, {900, 1600}, {100, 700}, {160, 160}},
        // Too wide: the picture is 450 pixels wide in the middle, with bars left and right.
        MappingCase{"wide: the picture's left edge", {900, 800}, {900, 800}, {225, 0}, {0, 1280}},
        MappingCase{"wide: the picture's right edge", {900, 800}, {900, 800}, {675, 800}, {720, 0}},
        MappingCase{"wide: the left bar lies outside", {900, 800}, {900, 800}, {100, 400}, {-200, 640}},
        // Too tall: bars above and below the 450 x 800 picture.
        MappingCase{"tall: the picture's top edge", {450, 1000}, {450, 1000}, {0, 100}, {0, 1280}},
        MappingCase{"tall: the picture's bottom edge", {450, 1000}, {450, 1000}, {450, 900}, {720, 0}},
        MappingCase{"tall: the bottom bar lies below", {450, 1000}, {450, 1000}, {225, 950}, {360, -80}},
        // HiDPI and a letterbox together.
        MappingCase{"hidpi wide centre", {900, 800}, {1800, 1600}, {450, 400}, {360, 640}},
        MappingCase{"hidpi wide edge", {900, 800}, {1800, 1600}, {225, 0}, {0, 1280}}));

TEST(PointerMapping, TouchFractionsOfTheWindowLandWhereTheSamePointsWould) {
    const PointerMapping mapping({900, 800}, {1800, 1600}, {720, 1280});
    for (glm::vec2 point : {glm::vec2{225, 0}, glm::vec2{450, 400}, glm::vec2{600, 750}, glm::vec2{10, 10}}) {
        const glm::vec2 byPoint = mapping.FromWindowPoint(point);
        const glm::vec2 byFraction = mapping.FromWindowFraction(point / glm::vec2(900, 800));
        EXPECT_NEAR(byPoint.x, byFraction.x, 0.01f);
        EXPECT_NEAR(byPoint.y, byFraction.y, 0.01f);
    }
}

TEST(PointerMapping, AMappingUsesTheRenderersLetterboxForItsDrawable) {
    const PointerMapping mapping({500, 700}, {1000, 1400}, {720, 1280});
    const Letterbox expected = Letterbox::Fit(720, 1280, 1000, 1400);
    EXPECT_EQ(mapping.letterbox().x, expected.x);
    EXPECT_EQ(mapping.letterbox().y, expected.y);
    EXPECT_EQ(mapping.letterbox().width, expected.width);
    EXPECT_EQ(mapping.letterbox().height, expected.height);
}

TEST(PointerMapping, ADegenerateWindowStillMapsToFiniteDesignPixels) {
    // A minimised window reports a size of zero.
    const PointerMapping mapping({0, 0}, {0, 0}, {720, 1280});
    const glm::vec2 design = mapping.FromWindowPoint({0, 0});
    EXPECT_TRUE(std::isfinite(design.x));
    EXPECT_TRUE(std::isfinite(design.y));
}

}  // namespace
}  // namespace engine
