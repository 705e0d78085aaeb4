/*
 * Runs the move, scale and rotate tweens against real transforms and checks the result in world or
 * local space. Each test sets a start pose, creates tweens on the shared runner and steps it to a
 * halfway point, to the end or through many small frames. The halfway checks tell apart routes
 * that share the same end value.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"

namespace engine {
namespace {

using TransformTweensTest = TweenTest;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweensTest, MoveWorksInWorldSpaceUnderAMovedParent) {
    GameObject& child = object.CreateChild("child");
    transform.SetLocalPosition({10, 0, 0});
    transform.SetLocalScale(glm::vec3(2.0f));
    Tweens::Move(child.transform(), {14, 4, 0}, 1.0f);
    Step(1.0f);
    ExpectNear(child.transform().position(), {14, 4, 0});
    // The parent sits at x = 10 with scale 2, so the local position is ((14 - 10) / 2, 4 / 2, 0) =
    // (2, 2, 0).
    ExpectNear(child.transform().localPosition(), {2, 2, 0});
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    transform.SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveX(transform, -40.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(transform, 9.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Another writer changes y between the steps. A tween that wrote back the whole position it
    // started from would reset y to 2.
    transform.SetLocalPosition({transform.localPosition().x, 7.0f, transform.localPosition().z});
    Step(0.5f);
    EXPECT_EQ(transform.localPosition(), glm::vec3(-40, 7, 9));
}

TEST_F(TransformTweensTest, ScaleUniformlyOrPerAxis) {
    GameObject& other = scene.CreateObject("other");
    // Starting from zero scale rules out an implementation that multiplies the current scale.
    transform.SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(transform, 0.7f, 0.2f);
    Tweens::Scale(other.transform(), glm::vec3(1, 2, 3), 0.2f);
    Step(0.2f);
    EXPECT_EQ(transform.localScale(), glm::vec3(0.7f));
    EXPECT_EQ(other.transform().localScale(), glm::vec3(1, 2, 3));
}

TEST_F(TransformTweensTest, LocalRotateTakesTheShortWayToTheTargetOrientation) {
    transform.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(transform, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // From 350 to 10 degrees the short way is 20 degrees, with 0 at its middle; the long way would
    // have turned the x axis to (-1, 0, 0) by now.
    ExpectNear(transform.localRotation() * glm::vec3(1, 0, 0), {1, 0, 0});  // through 0, not 180
    Step(0.5f);
    EXPECT_NEAR(transform.localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(TransformTweensTest, RotateSetsTheWorldOrientationUnderARotatedParent) {
    GameObject& child = object.CreateChild("child");
    transform.SetLocalEulerAngles({0, 90, 0});
    Tweens::Rotate(child.transform(), {0, 0, 0}, 0.5f);
    Step(0.5f);
    ExpectNear(child.transform().forward(), {0, 0, 1});
    // Cancelling the parent's 90 degrees takes a local yaw of -90, which reads back as 270.
    ExpectNear(child.transform().localEulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST_F(TransformTweensTest, RotateByCountsWholeTurnsLikeASpinningWheel) {
    // Three full turns plus 90 degrees about the viewing axis.
    transform.SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotateBy(transform, {0, 0, 1080 + 90}, 3.0f).SetEase(Ease::Linear);
    float turned = 0.0f;
    glm::vec3 last = transform.localRotation() * glm::vec3(1, 0, 0);
    for (int i = 0; i < 300; ++i) {
        Step(0.01f);
        const glm::vec3 now = transform.localRotation() * glm::vec3(1, 0, 0);
        // Adds up the signed angle between successive directions, since the final orientation
        // alone cannot show whole turns. Each frame turns 1170 / 300 = 3.9 degrees, far below the
        // 180 at which the sign would become ambiguous.
        turned += glm::degrees(std::atan2(last.x * now.y - last.y * now.x, glm::dot(last, now)));
        last = now;
    }
    EXPECT_NEAR(turned, 1170.0f, 0.1f);
    // 30 + 1170 = 1200 degrees, which is three full turns and 120.
    EXPECT_NEAR(transform.localEulerAngles().z, 120.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
