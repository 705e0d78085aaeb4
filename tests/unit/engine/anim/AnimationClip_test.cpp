/*
 * Checks curves and clips without an animator: curves are evaluated directly, while clips are
 * sampled onto a small worker/arm/box tree built afresh for each fixture test. Curve paths are
 * resolved from the object handed to Sample, so an empty path means that object and "arm/box" its
 * grandchild. The fixture also keeps an EulerBase that is passed to Sample, which lets repeated
 * calls share the original rotation.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsTheEndKeysOutside) {
    // Keys given out of order are sorted.
    const AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 4.0f}});
    struct Case {
        float time;
        float value;
    };
    // Between keys the value is interpolated: 0.25 gives 2.5 on the rise from 0 to 10, and 1.5
    // gives 7, halfway from 10 down to 4. Times -1 and 9 lie outside the keys and take the nearest
    // end value.
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 2.5f}, {1.0f, 10.0f},
                          {1.5f, 7.0f},  {2.0f, 4.0f}, {9.0f, 4.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
}

TEST(AnimationCurve, ASteppedCurveHoldsEachKeyUntilTheNext) {
    const AnimationCurve curve({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, true);
    EXPECT_EQ(curve.Evaluate(0.49f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
}

class AnimationClipTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& root = scene.CreateObject("worker");
    GameObject& arm = root.CreateChild("arm");
    GameObject& box = arm.CreateChild("box");
    EulerBase base;
};

TEST_F(AnimationClipTest, LengthIsTheLastKeyUnlessGiven) {
    AnimationClip clip("pop");
    clip.AddCurve("arm", ClipProperty::PositionY, AnimationCurve({{0.0f, 0.0f}, {0.4f, 1.0f}}));
    clip.AddCurve("", ClipProperty::ScaleX, AnimationCurve({{0.0f, 0.0f}, {0.7f, 1.0f}}));
    EXPECT_FLOAT_EQ(clip.length(), 0.7f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

TEST_F(AnimationClipTest, SamplingWritesOnlyTheAnimatedComponents) {
    arm.transform().SetLocalPosition({5, 6, 7});
    root.transform().SetLocalScale({2, 3, 4});
    AnimationClip clip;
    clip.AddCurve("arm", ClipProperty::PositionY, AnimationCurve({{0.0f, 0.0f}, {1.0f, 10.0f}}));
    clip.AddCurve("", ClipProperty::ScaleZ, AnimationCurve({{0.0f, 1.0f}, {1.0f, 3.0f}}));
    clip.Sample(root, 0.5f, base);
    // At 0.5 the Y curve gives 5 and the Z scale curve gives 1 + 0.5 * 2 = 2; the other components
    // keep the values set above.
    EXPECT_EQ(arm.transform().localPosition(), glm::vec3(5, 5, 7));
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2, 3, 2));
}

TEST_F(AnimationClipTest, EulerAxesNotAnimatedKeepTheirOriginalValuesEvenWhereDecompositionWouldFlip) {
    // Pitch past 90 degrees reads back as an equivalent triple with yaw and roll of 180.
    arm.transform().SetLocalEulerAngles({0, 45, 0});
    AnimationClip clip;
    clip.AddCurve("arm", ClipProperty::EulerX, AnimationCurve({{0.0f, 0.0f}, {1.0f, 120.0f}}));
    clip.Sample(root, 1.0f, base);
    // Both calls share one base, so the yaw of 45 does not have to be read back from a rotation
    // that has already been posed.
    clip.Sample(root, 1.0f, base);  // again: must not drift towards the flipped reading
    const glm::quat expected = Transform::QuatFromEuler({120, 45, 0});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(arm.transform().localRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(AnimationClipTest, ActiveKeysSwitchObjectsInSteps) {
    AnimationClip clip;
    // Keys of an active curve step even when made as a plain curve.
    clip.AddCurve("arm/box", ClipProperty::Active, AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    clip.Sample(root, 0.9f, base);
    EXPECT_FALSE(box.activeSelf());
    clip.Sample(root, 1.0f, base);
    EXPECT_TRUE(box.activeSelf());
}

TEST_F(AnimationClipTest, PathsThatNameNoObjectAreReportedAndSkipped) {
    AnimationClip clip;
    clip.AddCurve("leg", ClipProperty::PositionX, AnimationCurve({{0.0f, 3.0f}}));
    clip.AddCurve("arm", ClipProperty::PositionX, AnimationCurve({{0.0f, 3.0f}}));
    std::vector<std::string> missing;
    clip.Sample(root, 0.0f, base, [&](const std::string& path) { missing.push_back(path); });
    // The missing path goes to the callback, and the curve added after it is still applied.
    EXPECT_EQ(missing, std::vector<std::string>{"leg"});
    EXPECT_EQ(arm.transform().localPosition().x, 3.0f);
}

TEST(ClipProperty, NamesParse) {
    ClipProperty p{};
    EXPECT_TRUE(ParseClipProperty("localEulerAngles.z", p));
    EXPECT_EQ(p, ClipProperty::EulerZ);
    EXPECT_TRUE(ParseClipProperty("active", p));
    EXPECT_EQ(p, ClipProperty::Active);
    EXPECT_FALSE(ParseClipProperty("localPosition.w", p));
    // The "local" prefix is part of the name, so the shorter form does not parse.
    EXPECT_FALSE(ParseClipProperty("position.x", p));
}

}  // namespace
}  // namespace engine
