/*
 * Checks SampleCatmullRom as plain geometry, then the path tween that carries a transform through
 * a list of points. The geometry tests compare samples by index, while the tween tests step the
 * shared runner frame by frame and watch the transform. The points passed to the tween leave out
 * the start, which is the object's own position.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "TweenTestSupport.h"
#include "engine/motion/CatmullRom.h"

namespace engine {
namespace {

using PathTweenTest = TweenTest;

TEST(CatmullRom, TenSamplesPerPieceHoldEveryPointAtItsPlace) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 1}};
    const std::vector<glm::vec3> line = SampleCatmullRom(points, 10);
    // Three pieces of ten samples plus the final point give 3 * 10 + 1 = 31, so point i sits at
    // index i * 10 and line[15] is halfway through the second piece.
    ASSERT_EQ(line.size(), 31u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(line[i * 10], points[i]);
    // The curve bends through the points rather than cutting corners: it leaves the chords in between.
    EXPECT_GT(glm::distance(line[15], (points[1] + points[2]) * 0.5f), 0.05f);
}

TEST(CatmullRom, AClosedCurveComesBackToItsFirstPoint) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const std::vector<glm::vec3> line = SampleCatmullRom(points, 10, true);
    // Closing adds a third piece from the last point back to the first, hence 31 samples instead
    // of 21.
    ASSERT_EQ(line.size(), 31u);
    EXPECT_EQ(line.back(), points[0]);
}

TEST(CatmullRom, StraightPointsGiveAStraightEvenlySampledLine) {
    const std::vector<glm::vec3> line = SampleCatmullRom({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 10);
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(line[i].x, static_cast<float>(i) / 10.0f, 1e-5f);
        EXPECT_EQ(line[i].y, 0.0f);
    }
}

TEST_F(PathTweenTest, PassesThroughEveryPointFromWhereTheObjectIsAndEndsOnTheLast) {
    transform.SetPosition({0, 5, 100});
    transform.SetLocalEulerAngles({10, 20, 30});
    const glm::quat orientation = transform.localRotation();
    const std::vector<glm::vec3> points = {{1, 6, 100}, {2, 5.9f, 100}, {3, 6.1f, 100}, {4, 3, 100}};
    std::vector<float> nearest(points.size(), 1e9f);
    bool done = false;
    Tweens::Path(transform, points, 4.0f).SetEase(Ease::InOutQuad).OnComplete([&] { done = true; });
    for (int frame = 0; frame < 400; ++frame) {
        Step(0.01f);
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], glm::distance(transform.position(), points[i]));
    }
    EXPECT_TRUE(done);
    // The chords add up to about 6.7 units over 4 s, and InOutQuad peaks at twice the average
    // speed, so a frame covers up to about 0.034. A point can fall half of that, 0.017, from the
    // nearest frame.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(nearest[i], 0.02f) << "point " << i;
    EXPECT_EQ(transform.position(), points.back());
    EXPECT_EQ(transform.localRotation(), orientation);
}

TEST_F(PathTweenTest, MovesAtConstantSpeedAlongTheCurveWithLinearEasing) {
    // A short piece then a long one: a tween paced by point index would spend half its time on each.
    Tweens::Path(transform, {{1, 0, 0}, {1, 10, 0}}, 1.0f).SetEase(Ease::Linear);
    float shortest = 1e9f, longest = 0.0f;
    glm::vec3 last = transform.position();
    for (int frame = 0; frame < 100; ++frame) {
        Step(0.01f);
        const float step = glm::distance(last, transform.position());
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        last = transform.position();
    }
    // The pieces are about 1 and 10 units long, so pacing by point index would give a ratio near
    // 10.
    EXPECT_LT(longest / shortest, 1.25f);
}

TEST_F(PathTweenTest, AClosedPathReturnsToItsStart) {
    transform.SetPosition({2, 0, 0});
    Tweens::Path(transform, {{4, 0, 0}, {4, 2, 0}}, 1.0f, true);
    Step(0.5f);
    // Being well away at half time proves that the final check is not met by an object that never
    // moved.
    EXPECT_GT(glm::distance(transform.position(), glm::vec3(2, 0, 0)), 1.0f);
    Step(0.5f);
    EXPECT_EQ(transform.position(), glm::vec3(2, 0, 0));
}

}  // namespace
}  // namespace engine
