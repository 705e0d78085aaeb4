/*
 * Tests the physics world as a whole: fixed stepping, its link to one scene, and how objects enter
 * and leave it. Time arrives either through Advance directly or, for an installed world, through
 * scene.Tick. Components find their world through the scene, so the tests create and destroy
 * worlds, components and objects in different orders and compare body counts. Tests with a scene
 * of their own declare it before the world, so that the world is destroyed first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using PhysicsWorldTest = PhysicsTest;

// Each entry of frames is passed to Advance in turn; the entry at the same index in expectedSteps
// is the number of steps it must return.
struct AdvanceCase {
    std::vector<float> frames;
    std::vector<int> expectedSteps;
};

TEST_F(PhysicsWorldTest, AdvanceRunsOneFixedStepPerFiftiethOfASecondAndCarriesTheRest) {
    // With a step of 0.02 s, a frame of 1/60 s runs nothing and carries 0.0167. The next frame
    // makes 0.0333, runs one step and carries 0.0133. Six such frames are 0.1 s, exactly five
    // steps, so the last one also depends on rounding being tolerated. Zero and negative frames
    // add nothing to the carried time.
    const std::vector<AdvanceCase> cases = {
        {{0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f},
         {0, 1, 1, 1, 1, 1}},
        {{0.05f, 0.01f}, {2, 1}},
        // A long hitch runs at most five steps and does not catch up afterwards.
        {{1.0f, 0.02f}, {5, 1}},
        {{0.0f, -0.5f, 0.02f}, {0, 0, 1}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new scene and world per case keep carried time from leaking into the next one.
        Scene own;
        PhysicsWorld fresh(own);
        std::vector<int> steps;
        for (float frame : cases[i].frames)
            steps.push_back(fresh.Advance(frame));
        EXPECT_EQ(steps, cases[i].expectedSteps) << "case " << i;
    }
}

TEST_F(PhysicsWorldTest, ForFindsTheWorldOfItsSceneOnly) {
    EXPECT_EQ(PhysicsWorld::For(scene), &world);
    Scene other;
    EXPECT_EQ(PhysicsWorld::For(other), nullptr);
    {
        PhysicsWorld otherWorld(other);
        EXPECT_EQ(PhysicsWorld::For(other), &otherWorld);
    }
    // The world's destructor has to end the lookup, or For would return a dangling pointer.
    EXPECT_EQ(PhysicsWorld::For(other), nullptr);
}

TEST_F(PhysicsWorldTest, ASecondWorldForTheSameSceneIsRefusedAndStaysEmpty) {
    LogCapture capture;
    PhysicsWorld second(scene);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already has a physics world"));
    EXPECT_EQ(PhysicsWorld::For(scene), &world);
    // The new box must join the first world; the refused one stays unused but can still be queried
    // and destroyed.
    Box("box", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(second.bodyCount(), 0u);
}

TEST_F(PhysicsWorldTest, AnInstalledWorldStepsWithTheScenesScaledFrameTime) {
    Scene own;
    auto installed = PhysicsWorld::Install(own);
    GameObject& object = own.CreateObject("box");
    object.transform().SetPosition({0.0f, 10.0f, 0.0f});
    object.AddComponent<BoxCollider>();
    object.AddComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i)
        own.Tick(PhysicsWorld::kFixedStep);
    const float afterTenSteps = object.transform().position().y;
    EXPECT_LT(afterTenSteps, 10.0f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        own.Tick(PhysicsWorld::kFixedStep);
    // The time scale is process-wide, so it is put back before the test goes on.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(object.transform().position().y, afterTenSteps);
    installed.reset();
    own.Tick(PhysicsWorld::kFixedStep);  // the scene no longer steps a world that is gone
}

TEST_F(PhysicsWorldTest, AWorldMadeAfterItsComponentsAdoptsTheEnabledOnes) {
    Scene own;
    GameObject& floor = own.CreateObject("floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    GameObject& box = own.CreateObject("box");
    box.transform().SetPosition({0.0f, 2.0f, 0.0f});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    GameObject& off = own.CreateObject("off");
    off.AddComponent<BoxCollider>().SetEnabled(false);
    PhysicsWorld late(own);
    // Floor and box are adopted; the disabled collider stays out.
    EXPECT_EQ(late.bodyCount(), 2u);
    for (int i = 0; i < 150; ++i)
        late.Advance(PhysicsWorld::kFixedStep);
    // After 3 s the unit box rests on the floor, whose top is at y = 0, so its centre is at 0.5.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, ChangingGravityReachesBodiesThatAreAsleep) {
    Floor();
    Rigidbody& box = DynamicBox("box", {0.0f, 0.5f, 0.0f});
    Simulate(4.0f);
    // The test means something only if the box is asleep, as a sleeping body is not moved until
    // something wakes it.
    ASSERT_TRUE(box.IsSleeping());
    world.SetGravity({0.0f, 9.81f, 0.0f});
    Simulate(1.0f);
    // One second at 9.81 upwards covers about 4.9 units from 0.5, which leaves some margin above
    // 4.
    EXPECT_GT(box.transform().position().y, 4.0f);
}

TEST_F(PhysicsWorldTest, ObjectsLeaveTheWorldWhenDisabledDeactivatedOrDestroyed) {
    GameObject& a = Box("a", {0.0f, 0.0f, 0.0f});
    GameObject& b = Box("b", {3.0f, 0.0f, 0.0f});
    b.AddComponent<SphereCollider>();  // two colliders, one object
    GameObject& parent = scene.CreateObject("parent");
    GameObject& c = parent.CreateChild("c");
    c.AddComponent<BoxCollider>();
    c.AddComponent<Rigidbody>();
    // Bodies are counted per object, so a, b with its two colliders, and c make three.
    EXPECT_EQ(world.bodyCount(), 3u);

    a.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(world.bodyCount(), 2u);
    a.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(world.bodyCount(), 3u);

    // Deactivating the parent must also take out its child c, which holds the physics components.
    parent.SetActive(false);
    EXPECT_EQ(world.bodyCount(), 2u);
    parent.SetActive(true);
    EXPECT_EQ(world.bodyCount(), 3u);

    b.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(world.bodyCount(), 3u);  // its sphere keeps it in
    scene.Destroy(b);
    scene.Destroy(parent);
    // Only a is left: b was destroyed directly and c along with its parent. The short simulation
    // then checks that stepping still works after the removals.
    EXPECT_EQ(world.bodyCount(), 1u);
    Simulate(0.1f);
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedDuringAFrameStopsCollidingAtOnce) {
    Scene own;
    auto installed = PhysicsWorld::Install(own);
    GameObject& floor = own.CreateObject("floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    GameObject& box = own.CreateObject("box");
    box.transform().SetPosition({0.0f, 0.5f, 0.0f});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();

    // Destroyed from a component during the frame: its physics goes before the world steps.
    struct DestroyOnUpdate : Component {
        GameObject* target = nullptr;
        void Update() override {
            if (target) scene().Destroy(*target);
            // Cleared so that the destruction is requested once and the pointer is not used after
            // the floor is gone.
            target = nullptr;
        }
    };
    DestroyOnUpdate& killer = own.CreateObject("killer").AddComponent<DestroyOnUpdate>();
    for (int i = 0; i < 10; ++i)
        own.Tick(PhysicsWorld::kFixedStep);
    killer.target = &floor;
    own.Tick(PhysicsWorld::kFixedStep);
    // Still held up by the floor, the box would not be falling yet.
    EXPECT_LT(box.GetComponent<Rigidbody>()->velocity().y, -0.15f);
    EXPECT_EQ(installed->bodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, DestroyingTheWorldFirstLeavesItsComponentsHarmless) {
    Scene own;
    // Held by pointer so that the world can be destroyed while its scene and components live on.
    auto temporary = std::make_unique<PhysicsWorld>(own);
    GameObject& object = own.CreateObject("box");
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    temporary.reset();
    // The rigidbody is still on the object, but without a world the collider no longer reports it.
    // The velocity set earlier must stay readable from the component.
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
    // Enabling would normally enter the world, so both calls must cope with there being none.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    own.Destroy(object);
}

}  // namespace
}  // namespace engine
