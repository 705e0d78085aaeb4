/*
 * Checks a perspective camera's conversions between world and screen, its projection matrix and
 * the choice of the main camera. MakeCamera places a camera on a new object in the fixture's
 * scene, and the tests compare its results with values worked out by trigonometry. Screen points
 * are in pixels from the bottom left with the depth along the forward axis as z. The conversions
 * also depend on the shared Screen size, which is reset around each test to the 720 x 1280 that
 * most expected values assume.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The clamp matters for nearly parallel vectors: rounding can push the dot product just above 1,
// where acos gives NaN.
float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class CameraTest : public ::testing::Test {
protected:
    // Screen is shared state, and one test turns it to landscape; without the resets that size
    // would reach the tests that follow.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    // The scene owns the object and its camera, so the reference is good only while both are in
    // the scene.
    Camera& MakeCamera(const char* name, const glm::vec3& position = glm::vec3(0.0f),
                       const glm::vec3& euler = glm::vec3(0.0f)) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    Scene scene;
};

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreAtItsDepth) {
    Camera& camera = MakeCamera("camera", {1.0f, 2.0f, 3.0f});
    // The point is 13 - 3 = 10 ahead of the camera, with no sideways offset, so it lands at the
    // centre (360, 640) with depth 10.
    ExpectNear(camera.WorldToScreenPoint({1.0f, 2.0f, 13.0f}), {360.0f, 640.0f, 10.0f});
}

TEST_F(CameraTest, ScreenPointsSurviveTheTripToTheWorldAndBack) {
    const std::vector<glm::vec3> points = {{360.0f, 640.0f, 5.0f},  {0.0f, 0.0f, 5.0f},
                                           {720.0f, 1280.0f, 5.0f}, {100.0f, 900.0f, 20.0f},
                                           {700.0f, 30.0f, 0.5f},   {360.0f, 0.0f, 100.0f}};
    // The first placement has no turn; the second mixes a shift with turns about all three axes,
    // so a wrong order of rotation or inverse would show.
    const std::vector<glm::vec3> placements[] = {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                                 {{5.0f, -3.0f, 2.0f}, {20.0f, 135.0f, 10.0f}}};
    for (const auto& placement : placements) {
        Camera& camera = MakeCamera("camera", placement[0], placement[1]);
        camera.SetFieldOfView(23.0f);
        for (const glm::vec3& screen : points) {
            const glm::vec3 world = camera.ScreenToWorldPoint(screen);
            // The tolerance is wider than the default because small errors in world space grow
            // when scaled up to pixels.
            ExpectNear(camera.WorldToScreenPoint(world), screen, 0.05f);
        }
    }
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreRunsAlongTheCamerasForwardAxis) {
    Camera& camera = MakeCamera("camera", {0.0f, 5.0f, -10.0f}, {30.0f, 45.0f, 0.0f});
    // A ray takes a screen point without depth, as it covers every depth along its line.
    const Ray ray = camera.ScreenPointToRay({360.0f, 640.0f});
    ExpectNear(ray.origin, {0.0f, 5.0f, -10.0f});
    ExpectNear(ray.direction, camera.transform().forward());
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, TheScreenEdgesLieAtHalfTheFieldOfViewAndTheAspectWidensItSideways) {
    Camera& camera = MakeCamera("camera");
    camera.SetFieldOfView(60.0f);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // The field of view is vertical. Half of 60 degrees gives tan 30 = 0.577 for the half height
    // at depth 1; times 720 / 1280 that is 0.325 for the half width, an angle of about 18 degrees.
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float halfWidthDegrees = glm::degrees(std::atan(halfHeight * 720.0f / 1280.0f));

    EXPECT_NEAR(DegreesBetween(camera.ScreenPointToRay({360.0f, 1280.0f}).direction, forward), 30.0f, 0.01f);
    EXPECT_NEAR(DegreesBetween(camera.ScreenPointToRay({360.0f, 0.0f}).direction, forward), 30.0f, 0.01f);
    EXPECT_NEAR(DegreesBetween(camera.ScreenPointToRay({720.0f, 640.0f}).direction, forward),
                halfWidthDegrees, 0.01f);
    // Screen y grows upwards and x to the right, as the camera's up and right axes do.
    const glm::vec3 topRight = camera.ScreenPointToRay({720.0f, 1280.0f}).direction;
    EXPECT_GT(topRight.x, 0.0f);
    EXPECT_GT(topRight.y, 0.0f);
    // At depth 10 the top right corner lies about 3.25 to the right and 5.77 up; the bottom left
    // corner mirrors it.
    ExpectNear(camera.ScreenToWorldPoint({720.0f, 1280.0f, 10.0f}),
               {10.0f * halfHeight * 720.0f / 1280.0f, 10.0f * halfHeight, 10.0f});
    ExpectNear(camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f}),
               {-10.0f * halfHeight * 720.0f / 1280.0f, -10.0f * halfHeight, 10.0f});
}

TEST_F(CameraTest, ALandscapeScreenShowsMoreSidewaysForTheSameFieldOfView) {
    Camera& camera = MakeCamera("camera");
    camera.SetFieldOfView(40.0f);
    // The size changes after the camera was made, so this also checks that the aspect is read at
    // the time of the call.
    Screen::SetSize(1280, 720);
    const float halfHeight = std::tan(glm::radians(20.0f));
    // The right edge at half height: tan 20 = 0.364 times 1280 / 720 gives x of about 0.647 at
    // depth 1.
    ExpectNear(camera.ScreenToWorldPoint({1280.0f, 360.0f, 1.0f}),
               {halfHeight * 1280.0f / 720.0f, 0.0f, 1.0f});
    // Twice the height at twice the depth keeps the same angle, so the point stays on the top
    // edge, y = 720.
    ExpectNear(camera.WorldToScreenPoint({0.0f, halfHeight * 2.0f, 2.0f}), {640.0f, 720.0f, 2.0f});
}

TEST_F(CameraTest, ScreenToWorldPointPlacesThePointAtThatDepthAlongForwardNotAlongTheRay) {
    Camera& camera = MakeCamera("camera", {1.0f, 2.0f, 3.0f});
    ExpectNear(camera.ScreenToWorldPoint({360.0f, 640.0f, 7.0f}), {1.0f, 2.0f, 10.0f});
    // Depth 0 is the camera's own position whatever the screen point.
    ExpectNear(camera.ScreenToWorldPoint({0.0f, 1280.0f, 0.0f}), {1.0f, 2.0f, 3.0f});
    // The corner keeps z = 3 + 7 = 10 like the centre point. Measured along the slanted ray, 7
    // units would end at a smaller z.
    const glm::vec3 corner = camera.ScreenToWorldPoint({0.0f, 1280.0f, 7.0f});
    EXPECT_NEAR(corner.z, 10.0f, kTolerance);
    EXPECT_LT(corner.x, 1.0f);
    EXPECT_GT(corner.y, 2.0f);
}

TEST_F(CameraTest, ATurnedCameraSeesAlongItsTurnedAxes) {
    // Yaw 90 turns +z onto +x, so the camera's right is -z.
    Camera& yawed = MakeCamera("yawed", {0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    ExpectNear(yawed.WorldToScreenPoint({10.0f, 0.0f, 0.0f}), {360.0f, 640.0f, 10.0f});
    // A step towards -z is a step to the camera's right, so screen x grows past the centre.
    EXPECT_GT(yawed.WorldToScreenPoint({10.0f, 0.0f, -1.0f}).x, 360.0f);
    ExpectNear(yawed.ScreenPointToRay({360.0f, 640.0f}).direction, {1.0f, 0.0f, 0.0f});

    // Pitch 30 looks down.
    Camera& pitched = MakeCamera("pitched", {0.0f, 10.0f, 0.0f}, {30.0f, 0.0f, 0.0f});
    // Forward is (0, -0.5, 0.866) at this pitch, so 10 units along it go down 5 and ahead 5 *
    // sqrt(3), about 8.66.
    const glm::vec3 ahead{0.0f, 10.0f - 5.0f, 5.0f * std::sqrt(3.0f)};  // 10 away along forward
    ExpectNear(pitched.WorldToScreenPoint(ahead), {360.0f, 640.0f, 10.0f});
    EXPECT_LT(pitched.ScreenPointToRay({360.0f, 640.0f}).direction.y, 0.0f);

    // Roll 90 turns screen up onto world -x.
    Camera& rolled = MakeCamera("rolled", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    EXPECT_GT(rolled.WorldToScreenPoint({-1.0f, 0.0f, 10.0f}).y, 640.0f);
}

TEST_F(CameraTest, APointBehindTheCameraHasANegativeDepth) {
    Camera& camera = MakeCamera("camera");
    // The sign of the depth is what tells a caller that the point is behind the camera.
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, -5.0f, kTolerance);
}

TEST_F(CameraTest, TheProjectionMapsTheClipPlanesOntoTheDepthRange) {
    Camera& camera = MakeCamera("camera", {0.0f, 0.0f, 0.0f});
    camera.SetClipPlanes(0.5f, 50.0f);
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    // Divides by w as the graphics pipeline does, giving the normalised depth of a point straight
    // ahead.
    auto depth = [&](float z) {
        const glm::vec4 clip = viewProjection * glm::vec4(0.0f, 0.0f, z, 1.0f);
        return clip.z / clip.w;
    };
    // The near plane maps to -1 and the far plane to 1, the OpenGL depth range.
    EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(50.0f), 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    // Both cameras are marked main from the start, so the one made first wins.
    EXPECT_EQ(Camera::main(), &first);
    first.SetMain(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetMain(true);
    first.SetEnabled(false);
    // The main mark alone is not enough; a disabled camera is passed over.
    EXPECT_EQ(Camera::main(), &second);
    // Switching off the whole object also rules its camera out, though the component itself stays
    // enabled.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    scene.Destroy(first.gameObject());
    // The destroyed camera is dropped at once, and the second does not step in because its object
    // is still inactive.
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, ACameraDestroyedWithItsSceneIsNoLongerMain) {
    {
        // The inner block ends the scene's life, and main() must not keep a pointer to the camera
        // that went with it.
        Scene temporary;
        temporary.CreateObject("camera").AddComponent<Camera>();
        EXPECT_NE(Camera::main(), nullptr);
    }
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
