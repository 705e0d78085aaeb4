#include "engine/motion/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure shows which one is off; the tolerance applies to each axis
// and not to the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Three units along x, with both control points on the anchors: the curve's parameter runs unevenly along
// the line, so only a path measured by distance puts 1.5 in the middle.
BezierPath StraightPath() {
    // Here x = 9t² - 6t³, so at t = 0.25 the curve has reached only about 0.47, while a quarter of
    // the distance is 0.75.
    return BezierPath({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}});
}

// A quarter circle of radius 10 about the origin, from +x to +y, with the usual cubic control distance.
BezierPath QuarterCircle() {
    // The factor is 4/3 · (√2 - 1), which makes k about 5.52 and puts the curve's middle on the
    // circle. Elsewhere the cubic strays slightly from a true arc, so the tests allow 0.01 on
    // length.
    constexpr float k = 0.5522847f * 10.0f;
    return BezierPath({{10, 0, 0}, {10, k, 0}, {k, 10, 0}, {0, 10, 0}});
}

TEST(BezierPath, AStraightSegmentIsAsLongAsItsChordAndMeasuredByDistance) {
    const BezierPath path = StraightPath();
    EXPECT_NEAR(path.length(), 3.0f, 1e-5f);
    ExpectNear(path.GetPointAtDistance(1.5f), {1.5f, 0, 0});
    // Each control point sits on its anchor, so the curve's derivative is zero at both ends and
    // normalising it there would give no usable direction.
    ExpectNear(path.GetDirectionAtDistance(0.0f), {1, 0, 0});
    ExpectNear(path.GetDirectionAtDistance(3.0f), {1, 0, 0});
}

TEST(BezierPath, AQuarterCircleIsAQuarterOfTheCircumference) {
    const BezierPath path = QuarterCircle();
    // A quarter of 2π · 10 is about 15.71.
    EXPECT_NEAR(path.length(), 10.0f * std::numbers::pi_v<float> / 2.0f, 0.01f);
    // Halfway along it sits on the 45 degree line, on the circle, heading along the tangent.
    const glm::vec3 middle = path.GetPointAtDistance(path.length() / 2.0f);
    EXPECT_NEAR(middle.x, middle.y, 1e-3f);
    EXPECT_NEAR(glm::length(middle), 10.0f, 0.01f);
    ExpectNear(path.GetDirectionAtDistance(path.length() / 2.0f), glm::normalize(glm::vec3(-1, 1, 0)), 1e-3f);
}

TEST(BezierPath, DistancesBeyondTheEndsFollowTheEndBehaviour) {
    const BezierPath path = StraightPath();  // length 3 along x
    struct Case {
        EndOfPath end;
        float distance;
        float x;
    };
    // Stop clamps to 0..3. Loop wraps by the length: 7.5 - 6 = 1.5 and -1 + 3 = 2. Reverse runs
    // there and back in 6 units: 4 gives 6 - 4 = 2, 7 is 1 into the next round, -1 mirrors to 1
    // and 6 is back at the start.
    const Case cases[] = {
        {EndOfPath::Stop, -1.0f, 0.0f},   {EndOfPath::Stop, 4.0f, 3.0f},    {EndOfPath::Stop, 2.0f, 2.0f},
        {EndOfPath::Loop, 4.0f, 1.0f},    {EndOfPath::Loop, -1.0f, 2.0f},   {EndOfPath::Loop, 7.5f, 1.5f},
        {EndOfPath::Reverse, 4.0f, 2.0f}, {EndOfPath::Reverse, 7.0f, 1.0f}, {EndOfPath::Reverse, -1.0f, 1.0f},
        {EndOfPath::Reverse, 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.end) << " at " << c.distance);
        EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.x, 1e-4f);
    }
}

TEST(BezierPath, RotationLooksAlongThePathWithItsUpVector) {
    BezierPath path = QuarterCircle();
    const float d = path.length() / 2.0f;
    // The rotation turns local z to the heading and local y as near to the up vector as the
    // heading allows.
    const glm::quat r = path.GetRotationAtDistance(d);
    ExpectNear(r * glm::vec3(0, 0, 1), path.GetDirectionAtDistance(d), 1e-4f);
    // World up is not square to the heading here: the object's up is the part of it that is.
    ExpectNear(r * glm::vec3(0, 1, 0), glm::normalize(glm::vec3(1, 1, 0)), 1e-4f);
    // The arc lies in the xy plane, so z is square to the heading everywhere and comes back
    // unchanged as the object's up.
    path.SetUp({0, 0, 1});
    ExpectNear(path.GetRotationAtDistance(d) * glm::vec3(0, 1, 0), {0, 0, 1}, 1e-4f);
}

TEST(BezierPath, RotationAlongTheUpVectorItselfStaysWellDefined) {
    // The path climbs along world up, so a cross product of heading and up is zero and normalising
    // it would yield NaN. Only the heading is checked, as up leaves the roll open.
    const BezierPath path({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    const glm::quat r = path.GetRotationAtDistance(1.0f);
    EXPECT_FALSE(std::isnan(r.w));
    ExpectNear(r * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(BezierPath, ClosestDistanceProjectsOntoThePathAndStopsAtItsEnds) {
    const BezierPath line = StraightPath();
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({1.2f, 5, -2}), 1.2f, 1e-4f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({-3, 1, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({10, 1, 0}), 3.0f, 1e-4f);
    const BezierPath arc = QuarterCircle();
    // The point lies out along the 45 degree line, so its nearest spot is the arc's middle; the
    // height of 3 does not shift it.
    EXPECT_NEAR(arc.GetClosestDistanceAlongPath({20, 20, 3}), arc.length() / 2.0f, 0.01f);
}

TEST(Polyline, AMovingPointKeepsItsPlaceOnALineThatPassesNearItself) {
    // A hairpin: down one side, round, and back up close beside it.
    const Polyline line({{0, 10, 0}, {0, 0, 0}, {1, 0, 0}, {1, 10, 0}});
    size_t segment = Polyline::kNoSegment;
    std::vector<float> kept;
    std::vector<float> searched;
    for (float y = 9.0f; y >= 0.0f; y -= 0.5f) {
        const glm::vec3 point{0.1f, y, 0};  // rolling down the first side
        kept.push_back(line.ClosestDistanceFrom(point, segment));
        searched.push_back(line.ClosestDistance(point));
    }
    EXPECT_EQ(kept, searched);  // alongside the line, the same answer as a search of all of it
    // Then round the bend and up the other side, a little off it towards the first one: the whole line's
    // nearest point would jump back to the first side, the kept place follows the second.
    for (float x = 0.2f; x <= 0.91f; x += 0.1f)
        line.ClosestDistanceFrom({x, -0.1f, 0}, segment);
    EXPECT_EQ(segment, 1u);
    const glm::vec3 drifted{0.4f, 3.0f, 0};
    EXPECT_NEAR(line.ClosestDistanceFrom({0.9f, 1.0f, 0}, segment), 12.0f, 1e-4f);
    EXPECT_NEAR(line.ClosestDistanceFrom(drifted, segment), 14.0f, 1e-4f);
    EXPECT_NEAR(line.ClosestDistance(drifted), 7.0f, 1e-4f);
    // A place past the end is searched for again.
    segment = 99;
    EXPECT_NEAR(line.ClosestDistanceFrom({0.2f, 5.0f, 0}, segment), 5.0f, 1e-4f);
    EXPECT_EQ(segment, 0u);
}

TEST(BezierPath, MovingAnAnchorCarriesItsControlPoints) {
    // Seven points make two segments, 3 · 2 + 1, which share the anchor at index 3.
    BezierPath path({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}});
    ASSERT_EQ(path.NumPoints(), 7);
    EXPECT_EQ(path.NumAnchors(), 3);
    EXPECT_EQ(path.NumSegments(), 2);
    // The anchor rises by 2, so its neighbours 2 and 4 rise from y 1 to 3 and from -1 to 1. Point
    // 1 belongs to the first anchor and stays.
    path.SetPoint(3, {3, 2, 0});
    EXPECT_EQ(path.GetPoint(2), glm::vec3(2, 3, 0));
    EXPECT_EQ(path.GetPoint(4), glm::vec3(4, 1, 0));
    EXPECT_EQ(path.GetPoint(1), glm::vec3(1, 1, 0));
    path.SetPoint(5, {5, 9, 0});  // a control point moves alone
    EXPECT_EQ(path.GetPoint(6), glm::vec3(6, 0, 0));
    path.SetPoint(99, {1, 1, 1});  // ignored
    EXPECT_EQ(path.GetPoint(99), glm::vec3(0.0f));
}

TEST(BezierPath, ShiftingEveryAnchorShiftsTheWholeCurveAndItsQueries) {
    // What a floor does when its factory slides: re-base the anchors on the floor's new position.
    BezierPath path = QuarterCircle();
    const float length = path.length();
    const glm::vec3 before = path.GetPointAtDistance(4.0f);
    const glm::vec3 offset(-40, 2, 0);
    // Steps over anchors only, since moving one carries its control points. Setting those as well
    // would shift them twice and bend the curve.
    for (int i = 0; i < path.NumPoints(); i += 3)
        path.SetPoint(i, path.GetPoint(i) + offset);
    EXPECT_NEAR(path.length(), length, 1e-3f);
    ExpectNear(path.GetPointAtDistance(4.0f), before + offset, 1e-3f);
}

TEST(BezierPath, AnchorsAloneMakeASmoothPathThroughThem) {
    const std::vector<glm::vec3> anchors = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}};
    const BezierPath path = BezierPath::FromAnchors(anchors);
    // Four anchors make three open segments: 3 · 3 + 1 points.
    EXPECT_EQ(path.NumPoints(), 10);
    for (const glm::vec3& a : anchors)
        ExpectNear(path.GetPointAtDistance(path.GetClosestDistanceAlongPath(a)), a, 1e-3f);
    // No kink at an inner anchor: the directions just before and after it agree.
    const float at = path.GetClosestDistanceAlongPath(anchors[1]);
    // A dot product above 0.999 means the two headings differ by less than about 2.6 degrees.
    EXPECT_GT(glm::dot(path.GetDirectionAtDistance(at - 0.01f), path.GetDirectionAtDistance(at + 0.01f)),
              0.999f);
}

TEST(BezierPath, AClosedPathReturnsToItsFirstAnchorAndLoopsSeamlessly) {
    const BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    // The closing segment reuses the first anchor, so four segments need 4 · 3 points with no
    // extra one at the end.
    EXPECT_EQ(path.NumPoints(), 12);
    EXPECT_EQ(path.NumSegments(), 4);
    ExpectNear(path.GetPointAtDistance(path.length()), {0, 0, 0});
    ExpectNear(path.GetPointAtDistance(path.length() + 1.0f, EndOfPath::Loop), path.GetPointAtDistance(1.0f));
    ExpectNear(path.GetDirectionAtDistance(0.0f), path.GetDirectionAtDistance(path.length()), 1e-3f);
}

TEST(BezierPath, PointCountsThatMakeNoWholeSegmentsLeaveAnEmptyPath) {
    LogCapture capture;
    // An open path needs 3n + 1 points and a closed one 3n; five fit neither.
    const BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "5 points"));
    EXPECT_EQ(path.NumPoints(), 0);
    EXPECT_EQ(path.length(), 0.0f);
    // With a length of 0 there is nothing to wrap the distance by, so the empty path has to answer
    // zero before any division.
    EXPECT_EQ(path.GetPointAtDistance(1.0f, EndOfPath::Loop), glm::vec3(0.0f));
    EXPECT_EQ(path.GetClosestDistanceAlongPath({1, 1, 1}), 0.0f);
    EXPECT_FALSE(BezierPath::ValidPointCount(6, false));
    EXPECT_TRUE(BezierPath::ValidPointCount(6, true));
    EXPECT_FALSE(BezierPath::ValidPointCount(7, true));
}

TEST(BezierPath, CoarserVertexSpacingCutsCornersButKeepsEndsExact) {
    BezierPath path = QuarterCircle();
    const float fine = path.length();
    // Length is summed over straight pieces between sampled vertices, and chords are shorter than
    // the arc they span, so wider spacing shortens the path.
    path.SetVertexSpacing(5.0f);
    EXPECT_LT(path.length(), fine);
    EXPECT_GT(path.length(), fine * 0.97f);
    // No end behaviour is given, so 100 stops at the end and must give the last anchor itself.
    ExpectNear(path.GetPointAtDistance(100.0f), {0, 10, 0});
}

TEST(BezierPath, EndBehaviourNamesParse) {
    EndOfPath end = EndOfPath::Stop;
    EXPECT_TRUE(ParseEndOfPath("Reverse", end));
    EXPECT_EQ(end, EndOfPath::Reverse);
    EXPECT_TRUE(ParseEndOfPath("Loop", end));
    EXPECT_EQ(end, EndOfPath::Loop);
    // Names are case sensitive, and a failed parse leaves the earlier value in place.
    EXPECT_FALSE(ParseEndOfPath("loop", end));
    EXPECT_EQ(end, EndOfPath::Loop);
}

}  // namespace
}  // namespace engine
