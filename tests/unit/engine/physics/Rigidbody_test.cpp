/*
 * Steps a physics world and checks how bodies fall, rest, sleep, collide and answer to changes
 * made by code. A test builds objects with the fixture's helpers, sets up the body, advances time
 * through Simulate or world.Advance, then reads the outcome from the body or its transform. The
 * simulation moves a dynamic body's transform, whereas a kinematic body takes its motion from the
 * transform, and several tests edit the transform between steps to check both directions. A unit
 * box resting on the floor has its centre at y = 0.5, which many expectations rely on.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/constants.hpp>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ABoxDroppedOntoAFloorComesToRestOnItsTopFace) {
    Floor();
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    // The box falls 2.5 units before contact, which takes about 0.7 s. The remaining time lets it
    // settle and pass the sleep delay.
    Simulate(4.0f);
    const glm::vec3 p = box.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
    EXPECT_TRUE(box.IsSleeping());
}

TEST_F(RigidbodyTest, APileDroppedOntoAFloorSleepsWithinASecond) {
    Floor();
    std::vector<Rigidbody*> pile;
    // Three loose layers of boxes just above the floor, so they land at once and jostle.
    for (int i = 0; i < 27; ++i) {
        // The index unrolls into a 3 x 3 x 3 grid: i % 3 gives x, (i / 3) % 3 gives z and i / 9
        // gives the layer. For i = 14 that is column 2, row 1, layer 1, at (1.1, 0.85, 0.55). A
        // spacing of 0.55 leaves gaps of 0.05 between boxes 0.5 wide.
        const glm::vec3 at{static_cast<float>(i % 3) * 0.55f, 0.3f + static_cast<float>(i / 9) * 0.55f,
                           static_cast<float>((i / 3) % 3) * 0.55f};
        Rigidbody& box = DynamicBox("box", at, glm::vec3(0.5f));
        box.SetAngularVelocity({1.0f, 0.0f, 1.0f});
        pile.push_back(&box);
    }
    Simulate(1.0f);
    int awake = 0;
    for (Rigidbody* box : pile)
        awake += box->IsSleeping() ? 0 : 1;
    // Counting the boxes still awake makes a failure say how many did not settle.
    EXPECT_EQ(awake, 0);
}

TEST_F(RigidbodyTest, AWokenBodyAtRestFallsAsleepAgainAfterTheSleepDelay) {
    Floor();
    Rigidbody& box = DynamicBox("box", {0.0f, 0.5f, 0.0f});
    Simulate(1.0f);
    ASSERT_TRUE(box.IsSleeping());
    box.WakeUp();
    // Waking has to restart the sleep timer: half a delay later the body is still awake, and it
    // sleeps only once a full delay has passed.
    Simulate(PhysicsWorld::kSleepDelay * 0.5f);
    EXPECT_FALSE(box.IsSleeping());
    Simulate(PhysicsWorld::kSleepDelay + 0.1f);
    EXPECT_TRUE(box.IsSleeping());
}

// A body drifting without gravity sleeps only when it is slower than its own sleeping speeds.
TEST_F(RigidbodyTest, ADriftingBodySleepsOnlyBelowItsSleepingSpeeds) {
    // One body's motion, its two sleep limits and whether it should be asleep after the delay.
    struct Case {
        const char* what;
        glm::vec3 velocity;
        glm::vec3 angularVelocity;
        float sleepSpeed;
        float sleepAngularSpeed;
        bool sleeps;
    };
    // The drift of 0.5 is under a limit of 0.8 but over one of 0.2, and the turn of 2.0 is over
    // 1.0 but under 3.0. In the cases that stay awake the other speed is zero, so one speed over
    // its limit is enough to prevent sleep.
    const Case cases[] = {
        {"slow drift, default speeds", {0.5f, 0.0f, 0.0f}, glm::vec3(0.0f), 0.8f, 1.0f, true},
        {"slow drift, stricter speed", {0.5f, 0.0f, 0.0f}, glm::vec3(0.0f), 0.2f, 1.0f, false},
        {"slow turn, default speeds", glm::vec3(0.0f), {0.0f, 0.5f, 0.0f}, 0.8f, 1.0f, true},
        {"fast turn, default speeds", glm::vec3(0.0f), {0.0f, 2.0f, 0.0f}, 0.8f, 1.0f, false},
        {"fast turn, laxer angular speed", glm::vec3(0.0f), {0.0f, 2.0f, 0.0f}, 0.8f, 3.0f, true},
    };
    for (const Case& c : cases) {
        Rigidbody& body = DynamicBox(c.what, {0.0f, 3.0f, 0.0f});
        body.SetUseGravity(false);
        // With drag the body would slow down by itself and could slip under a limit that the case
        // means it to exceed.
        body.SetDrag(0.0f);
        body.SetAngularDrag(0.0f);
        body.SetSleepSpeed(c.sleepSpeed);
        body.SetSleepAngularSpeed(c.sleepAngularSpeed);
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.angularVelocity);
        Simulate(PhysicsWorld::kSleepDelay + 0.2f);
        EXPECT_EQ(body.IsSleeping(), c.sleeps) << c.what;
        // The next case spawns at the same place, so this body must be out of the world by then or
        // the two would collide.
        body.gameObject().SetActive(false);
    }
}

TEST_F(RigidbodyTest, SleepingSpeedsChangedOnALiveBodyTakeEffect) {
    Rigidbody& body = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    body.SetUseGravity(false);
    body.SetDrag(0.0f);
    body.SetVelocity({0.5f, 0.0f, 0.0f});
    Simulate(0.05f);
    // The drift of 0.5 now lies above the limit, so the body stays awake. Raising the limit to 1.0
    // afterwards lets it sleep at an unchanged speed.
    body.SetSleepSpeed(0.2f);
    Simulate(PhysicsWorld::kSleepDelay + 0.2f);
    EXPECT_FALSE(body.IsSleeping());
    body.SetSleepSpeed(1.0f);
    Simulate(PhysicsWorld::kSleepDelay + 0.2f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidbodyTest, ABodyFallsFreelyUnderTheDefaultGravity) {
    EXPECT_EQ(world.gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Rigidbody& box = DynamicBox("box", {0.0f, 10.0f, 0.0f});
    Simulate(1.0f);
    // Semi-implicit Euler lands a little below the exact 10 - g/2 after 50 steps.
    EXPECT_NEAR(box.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    // Under constant acceleration the speed does not suffer from the step size, so it can be
    // checked far more tightly than the position.
    EXPECT_NEAR(box.velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyStaysWhereItIs) {
    Floor();
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetUseGravity(false);
    Simulate(2.0f);
    EXPECT_FLOAT_EQ(box.transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, TurningGravityBackOnLetsTheBodyFall) {
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetUseGravity(false);
    Simulate(0.5f);
    // If the body has dozed off while hanging still, the setter must also wake it, or it would
    // stay at 3.
    box.SetUseGravity(true);
    Simulate(0.5f);
    // Half a second of free fall covers about 1.2 units, which ends near 1.8.
    EXPECT_LT(box.transform().position().y, 2.0f);
}

TEST_F(RigidbodyTest, ASetVelocityCarriesTheBodyAtThatSpeed) {
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetUseGravity(false);
    box.SetVelocity({2.0f, 0.0f, -1.0f});
    // The new velocity can be read back at once, before a step has run.
    EXPECT_EQ(box.velocity(), glm::vec3(2.0f, 0.0f, -1.0f));
    Simulate(1.0f);
    EXPECT_NEAR(box.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(box.transform().position().z, -1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AVelocitySetBeforeTheBodyJoinsAWorldIsKept) {
    GameObject& object = Box("box", {0.0f, 3.0f, 0.0f});
    // The body is added while its object is inactive, so the component has to keep the velocity
    // and hand it over on activation.
    object.SetActive(false);
    Rigidbody& box = object.AddComponent<Rigidbody>();
    box.SetUseGravity(false);
    box.SetVelocity({0.0f, 0.0f, 3.0f});
    object.SetActive(true);
    Simulate(1.0f);
    EXPECT_NEAR(object.transform().position().z, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AnAngularVelocityTurnsTheBodyAboutThatAxis) {
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetUseGravity(false);
    // Drag would slow the turn, which then would fall short of the expected quarter circle.
    box.SetAngularDrag(0.0f);
    box.SetAngularVelocity({0.0f, glm::half_pi<float>(), 0.0f});
    Simulate(1.0f);
    const glm::vec3 euler = box.transform().eulerAngles();
    // Pi / 2 radians per second for one second is 90 degrees.
    EXPECT_NEAR(euler.y, 90.0f, 0.5f);
    EXPECT_NEAR(glm::length(box.angularVelocity()), glm::half_pi<float>(), 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndIgnoresGravity) {
    Floor();
    Rigidbody& mover = DynamicBox("mover", {0.0f, 3.0f, 0.0f});
    mover.SetIsKinematic(true);
    for (int i = 1; i <= 50; ++i) {
        mover.transform().SetPosition({0.04f * static_cast<float>(i), 3.0f, 0.0f});
        world.Advance(PhysicsWorld::kFixedStep);
    }
    // Compared exactly, because the simulation must leave a kinematic body's transform just as the
    // code set it.
    EXPECT_EQ(mover.transform().position(), glm::vec3(2.0f, 3.0f, 0.0f));
    EXPECT_NEAR(mover.position().x, 2.0f, 1e-5f);
    // The speed of its last move: 0.04 per 1/50 s.
    EXPECT_NEAR(mover.velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicMoveOverALongFrameIsSpreadEvenlyOverItsSteps) {
    Rigidbody& mover = DynamicBox("mover", {0.0f, 3.0f, 0.0f});
    mover.SetIsKinematic(true);
    Simulate(0.1f);
    mover.transform().SetPosition({0.4f, 3.0f, 0.0f});
    // 0.1 s makes five steps of 0.02 s, each taking 0.08 of the 0.4 units, which is 4 units per
    // second. Moving the whole way in the first step would give 20 and then leave the body at
    // rest.
    ASSERT_EQ(world.Advance(0.1f), 5);
    EXPECT_NEAR(mover.velocity().x, 4.0f, 1e-3f);
    // The transform has not changed since, so one more step must bring the speed back to zero
    // rather than keep the last one.
    world.Advance(PhysicsWorld::kFixedStep);
    EXPECT_NEAR(mover.velocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, AKinematicBodyPushesADynamicBoxOutOfItsWay) {
    Floor();
    Rigidbody& pusher = DynamicBox("pusher", {-3.0f, 0.5f, 0.0f});
    pusher.SetIsKinematic(true);
    Rigidbody& crate = DynamicBox("crate", {0.0f, 0.5f, 0.0f});
    Simulate(0.5f);
    // Slide the pusher along x at 3 units per second, one engine frame at a time.
    for (int i = 1; i <= 120; ++i) {
        pusher.transform().SetPosition({-3.0f + 3.0f * static_cast<float>(i) / 60.0f, 0.5f, 0.0f});
        // A frame of 1/60 s is shorter than a fixed step of 1/50 s, so the 120 frames hold only
        // about 100 steps. Some calls just add to the time carried over.
        world.Advance(1.0f / 60.0f);
    }
    // The pusher ends at x = 3; the crate went ahead of it instead of being passed through.
    const float crateX = crate.transform().position().x;
    // Two unit boxes in contact have centres 1 apart, which puts the crate at 4 or beyond. The
    // bound of 0.9 leaves room for a slight overlap.
    EXPECT_GT(crateX, 3.0f + 0.9f);
    EXPECT_EQ(pusher.transform().position().x, 3.0f);
}

TEST_F(RigidbodyTest, SettingATransformFromCodeTeleportsADynamicBodyAndKeepsItsVelocity) {
    Rigidbody& box = DynamicBox("box", {0.0f, 10.0f, 0.0f});
    Simulate(0.5f);
    const float fallSpeed = box.velocity().y;
    // Editing the transform of a dynamic body moves the body there, instead of being overwritten
    // by the simulated pose at the next step.
    box.transform().SetPosition({5.0f, 20.0f, 0.0f});
    world.Advance(PhysicsWorld::kFixedStep);
    const glm::vec3 p = box.transform().position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    // After half a second the body falls at about 4.9 units per second, so one step takes it
    // roughly 0.1 below 20. A body that lost its speed would drop by only about 0.004.
    EXPECT_NEAR(p.y, 20.0f + fallSpeed * PhysicsWorld::kFixedStep, 0.01f);
    EXPECT_LT(box.velocity().y, fallSpeed);
}

TEST_F(RigidbodyTest, SetPositionTeleportsAKinematicBodyWithoutGivingItSpeed) {
    Rigidbody& mover = DynamicBox("mover", {0.0f, 3.0f, 0.0f});
    mover.SetIsKinematic(true);
    Simulate(0.1f);
    // Going through the body rather than its transform marks a jump. Read as a move, 8 units in
    // one 0.02 s step would be 400 units per second.
    mover.SetPosition({8.0f, 3.0f, 0.0f});
    EXPECT_EQ(mover.position(), glm::vec3(8.0f, 3.0f, 0.0f));
    world.Advance(PhysicsWorld::kFixedStep);
    EXPECT_EQ(mover.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(mover.transform().position(), glm::vec3(8.0f, 3.0f, 0.0f));
}

// The product hand-over: placed while kinematic, then released to fall.
TEST_F(RigidbodyTest, ClearingTheKinematicFlagReleasesTheBodyAtRestWhereItWasPlaced) {
    Floor();
    Rigidbody& product = DynamicBox("product", {0.0f, 0.5f, 0.0f});
    product.SetIsKinematic(true);
    Simulate(0.1f);
    product.SetPosition({1.0f, 2.0f, 0.0f});
    product.SetVelocity(glm::vec3(0.0f));
    // The flag is cleared last, after the placement and the zeroed velocity, so the body starts
    // its fall from that spot and at rest.
    product.SetIsKinematic(false);
    world.Advance(PhysicsWorld::kFixedStep);
    // Any speed left over from the jump along x would show here as sideways drift.
    EXPECT_NEAR(product.transform().position().x, 1.0f, 1e-4f);
    EXPECT_LT(product.transform().position().y, 2.0f);
    Simulate(2.0f);
    EXPECT_NEAR(product.transform().position().y, 0.5f, 0.02f);
}

// A shape, its object's scale and the height at which it should come to rest. Unscaled, both
// shapes reach 0.5 from centre to floor, so a box rests at 0.5 times its y scale (3 gives 1.5) and
// a sphere at 0.5 times its largest axis (2 gives 1.0).
struct ScaledRestCase {
    const char* name;
    bool sphere;
    glm::vec3 scale;
    float restingHeight;  // of the object's centre on a floor at y = 0
};
// Names the case in test listings and failure messages.
void PrintTo(const ScaledRestCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaledColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ScaledRestCase> {};

TEST_P(ScaledColliderTest, TheObjectsScaleSizesItsCollider) {
    const ScaledRestCase& c = GetParam();
    Floor();
    GameObject& object = scene.CreateObject("thing");
    object.transform().SetPosition({0.0f, 4.0f, 0.0f});
    // The collider sizes set below are in local units, so the scale has to come from the
    // transform.
    object.transform().SetLocalScale(c.scale);
    if (c.sphere) {
        object.AddComponent<SphereCollider>().SetRadius(0.5f);
    } else {
        object.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    }
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetAngularDrag(1.0f);
    Simulate(4.0f);
    EXPECT_NEAR(object.transform().position().y, c.restingHeight, 0.03f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledColliderTest,
                         ::testing::Values(ScaledRestCase{"unit box", false, {1.0f, 1.0f, 1.0f}, 0.5f},
                                           ScaledRestCase{"tall box", false, {1.0f, 3.0f, 1.0f}, 1.5f},
                                           ScaledRestCase{"flat wide box", false, {4.0f, 0.5f, 4.0f}, 0.25f},
                                           ScaledRestCase{"unit sphere", true, {1.0f, 1.0f, 1.0f}, 0.5f},
                                           // A sphere takes the largest axis of the scale.
                                           ScaledRestCase{
                                               "stretched sphere", true, {2.0f, 1.0f, 1.0f}, 1.0f}),
                         [](const auto& caseInfo) {
                             // Test names may not contain spaces, so "tall box" becomes
                             // "tall_box". The case names must also stay distinct, since
                             // GoogleTest rejects duplicates.
                             std::string name = caseInfo.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(RigidbodyTest, ScalingABodyWhileItMovesRebuildsItsColliderAndKeepsItsSpeed) {
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetUseGravity(false);
    box.SetVelocity({1.0f, 0.0f, 0.0f});
    Simulate(0.2f);
    box.transform().SetLocalScale(glm::vec3(0.5f));
    Simulate(0.2f);
    EXPECT_NEAR(box.velocity().x, 1.0f, 1e-4f);
    // One unit per second over two spans of 0.2 s. A rebuild that restarted the body would lose
    // part of this path.
    EXPECT_NEAR(box.transform().position().x, 0.4f, 1e-3f);
    // The half-size box now lets a ray pass 0.3 above its centre.
    RaycastHit hit;
    // At half size the top face is at 3.25, so the ray at 3.3 passes over it and the one at 3.2
    // hits. With the old top at 3.5 both would hit.
    EXPECT_FALSE(
        world.Raycast(Ray{{0.4f, 3.3f, -5.0f}, {0.0f, 0.0f, 1.0f}}, 10.0f, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(
        world.Raycast(Ray{{0.4f, 3.2f, -5.0f}, {0.0f, 0.0f, 1.0f}}, 10.0f, PhysicsWorld::kAllLayers, hit));
}

TEST_F(RigidbodyTest, CollidersOnChildObjectsMoveWithTheParentsBody) {
    Floor();
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({0.0f, 4.0f, 0.0f});
    GameObject& foot = parent.CreateChild("foot");
    foot.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    BoxCollider& footCollider = foot.AddComponent<BoxCollider>();
    Rigidbody& body = parent.AddComponent<Rigidbody>();
    // The collider was there before the body, so adding a Rigidbody to an ancestor must claim
    // colliders that already exist below it.
    EXPECT_EQ(footCollider.attachedRigidbody(), &body);
    Simulate(4.0f);
    // The foot rests on the floor, holding the parent one unit above it.
    EXPECT_NEAR(parent.transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ADisabledRigidbodyLeavesItsCollidersStatic) {
    Floor();
    Rigidbody& box = DynamicBox("box", {0.0f, 3.0f, 0.0f});
    box.SetEnabled(false);
    Simulate(1.0f);
    // Exact equality works because a box without an active body is not simulated at all.
    EXPECT_EQ(box.transform().position().y, 3.0f);
    // While the Rigidbody is disabled, its collider must not name it as its owner.
    EXPECT_EQ(box.gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    box.SetEnabled(true);
    Simulate(1.0f);
    EXPECT_LT(box.transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, ABodyFallsThroughAFloorWhoseColliderIsDisabled) {
    GameObject& floor = Floor();
    BoxCollider& slab = *floor.GetComponent<BoxCollider>();
    Rigidbody& box = DynamicBox("box", {0.0f, 1.0f, 0.0f});
    slab.SetEnabled(false);
    Simulate(1.0f);
    EXPECT_LT(box.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, RemovingTheFloorUnderASleepingBoxWakesItAndItFalls) {
    GameObject& floor = Floor();
    // Starts 0.1 above the floor, so it lands softly and has ample time to fall asleep.
    Rigidbody& box = DynamicBox("box", {0.0f, 0.6f, 0.0f});
    Simulate(4.0f);
    ASSERT_TRUE(box.IsSleeping());
    // A sleeping body does not move by itself, so unless the loss of its support wakes it, the box
    // would hang in the air.
    scene.Destroy(floor);
    Simulate(0.5f);
    EXPECT_FALSE(box.IsSleeping());
    EXPECT_LT(box.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, MovingTheParentOfASleepingBodyCarriesTheBodyAlong) {
    Floor();
    GameObject& stage = scene.CreateObject("stage");
    GameObject& child = stage.CreateChild("box");
    child.transform().SetPosition({0.0f, 0.5f, 0.0f});
    child.AddComponent<BoxCollider>();
    Rigidbody& box = child.AddComponent<Rigidbody>();
    Simulate(4.0f);
    ASSERT_TRUE(box.IsSleeping());
    // Only the parent's transform is edited; the child's local position stays the same. The body
    // still has to notice that its world position changed, even while asleep.
    stage.transform().SetPosition({6.0f, 0.0f, 0.0f});
    Simulate(0.1f);
    EXPECT_NEAR(child.transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
