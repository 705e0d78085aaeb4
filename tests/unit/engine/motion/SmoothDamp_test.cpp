/*
 * Exercises SmoothDamp for floats and vectors by calling it repeatedly, as a frame loop would.
 * Each call returns the new position and updates the velocity passed by reference, so one velocity
 * variable must be kept per moving value and handed back on the next call. The tests pin down
 * convergence, timing, the speed cap and the exact stop at the target.
 */
#include "engine/motion/SmoothDamp.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

TEST(SmoothDamp, ConvergesOnTheTargetWithoutEverPassingIt) {
    struct Case {
        float smoothTime;
        float dt;
    };
    // Frame times from smooth to far longer than the smoothing time.
    const Case cases[] = {{0.2f, 1.0f / 60.0f}, {0.2f, 0.1f}, {0.2f, 0.5f}, {1.0f, 0.02f}, {0.05f, 0.3f}};
    // The last case has a frame six times as long as the smoothing time, where a naive integration
    // step would overshoot.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.smoothTime << " / " << c.dt);
        float x = 0.0f, v = 0.0f;
        float previous = x;
        for (int i = 0; i < 2000; ++i) {
            x = SmoothDamp(x, 10.0f, v, c.smoothTime, c.dt);
            ASSERT_LE(x, 10.0f);
            ASSERT_GE(x, previous);  // critically damped: steadily onwards, no wobble
            previous = x;
        }
        EXPECT_NEAR(x, 10.0f, 1e-3f);
    }
}

TEST(SmoothDamp, TakesAboutTheSmoothingTimeToCoverMostOfTheWay) {
    float x = 0.0f, v = 0.0f;
    for (int i = 0; i < 12; ++i)  // 0.2 s at 60 frames per second
        x = SmoothDamp(x, 1.0f, v, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 0.75f);
    EXPECT_GT(v, 0.0f);
}

TEST(SmoothDamp, AVelocityTowardsAndPastTheTargetIsStoppedAtIt) {
    float v = 100.0f;
    // At 100 units per second the value would travel 10 units in this step with 0.1 left to go. It
    // must land exactly on the target, and the velocity must be cleared or the next call would
    // carry it past.
    const float x = SmoothDamp(9.9f, 10.0f, v, 0.2f, 0.1f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(SmoothDamp, MaxSpeedCapsHowFastItMoves) {
    float x = 0.0f, v = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const float before = x;
        x = SmoothDamp(x, 1000.0f, v, 0.1f, 1.0f / 60.0f, 5.0f);
        EXPECT_LE((x - before) * 60.0f, 5.0f * 1.001f);
    }
    // One second at 5 units per second gives 5, less a little lost while speeding up from rest.
    EXPECT_NEAR(x, 5.0f, 0.5f);
}

TEST(SmoothDamp, AStepOfNoTimeChangesNothing) {
    float v = 3.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.2f, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
    glm::vec3 v3(1.0f);
    EXPECT_EQ(SmoothDamp(glm::vec3(1.0f), glm::vec3(5.0f), v3, 0.2f, 0.0f), glm::vec3(1.0f));
}

TEST(SmoothDamp, VectorsMoveStraightAtTheTargetAndStopOnIt) {
    // A camera gliding from its rest position up to the top floor.
    const glm::vec3 target(0, 14.8f, -20);
    glm::vec3 p(0, 0, -20), v(0.0f);
    for (int i = 0; i < 600; ++i) {
        p = SmoothDamp(p, target, v, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(p.y, target.y);
        ASSERT_EQ(p.x, 0.0f);
        ASSERT_EQ(p.z, -20.0f);
    }
    EXPECT_NEAR(glm::distance(p, target), 0.0f, 1e-3f);
}

TEST(SmoothDamp, VectorMaxSpeedCapsTheLengthOfTheMove) {
    glm::vec3 p(0.0f), v(0.0f);
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 before = p;
        p = SmoothDamp(p, glm::vec3(100, 100, 0), v, 0.1f, 1.0f / 30.0f, 3.0f);
        // The cap applies to the length of the move: capping each axis at 3 would allow about 4.24
        // along this diagonal.
        EXPECT_LE(glm::distance(before, p) * 30.0f, 3.0f * 1.001f);
    }
}

}  // namespace
}  // namespace engine
