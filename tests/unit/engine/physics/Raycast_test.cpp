/*
 * Casts rays through small scenes of colliders and checks which collider is reported, at what
 * distance and with which normal. Most tests go through Cast, which shoots along +z from the
 * origin and leaves its result in the shared hit member, so expectations read that member right
 * after the cast they belong to. Apart from the test that ticks the scene, nothing here advances
 * time, so a query has to see edits to colliders, layers and transforms without a simulation step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Looking down +z from the origin.
    bool Cast(float maxDistance, std::uint32_t mask = PhysicsWorld::kAllLayers,
              QueryTriggers triggers = QueryTriggers::Hit) {
        return world.Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, maxDistance, mask, hit, triggers);
    }
    RaycastHit hit;
};

TEST_F(RaycastTest, TheClosestColliderAlongTheRayIsHit) {
    Box("far", {0.0f, 0.0f, 15.0f});
    // The nearest box is created between the other two, so a query that kept the first or the last
    // collider it met would fail.
    GameObject& near = Box("near", {0.0f, 0.0f, 5.0f});
    Box("middle", {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
    // The box has no Rigidbody, so the hit names a collider but no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The ray meets the face towards it, whose normal points back along -z.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, OnlyCollidersOnTheMasksLayersCount) {
    Box("plain", {0.0f, 0.0f, 5.0f});
    GameObject& button = Box("button", {0.0f, 0.0f, 10.0f});
    button.SetLayer(Layers::NameToLayer("Ray"));
    ASSERT_TRUE(Cast(100.0f, Layers::Mask("Ray")));
    EXPECT_EQ(hit.gameObject, &button);
    // An unknown layer name must give a mask that matches neither box, not one that matches
    // everything.
    EXPECT_FALSE(Cast(100.0f, Layers::Mask("NoSuchLayer")));
    // With both layers in the mask, distance decides again: the plain box at 5 wins over the
    // button at 10.
    ASSERT_TRUE(Cast(100.0f, Layers::Mask("Ray") | Layers::Mask("Default")));
    EXPECT_EQ(hit.gameObject->name(), "plain");
}

TEST_F(RaycastTest, NothingBeyondTheMaximumDistanceIsHit) {
    Box("box", {0.0f, 0.0f, 10.0f});
    // The box spans 9.5 to 10.5 along z, so 9.4 ends just short of its face and 9.6 just past it.
    // Zero and negative lengths count as a miss.
    EXPECT_FALSE(Cast(9.4f));
    EXPECT_TRUE(Cast(9.6f));
    EXPECT_FALSE(Cast(0.0f));
    EXPECT_FALSE(Cast(-5.0f));
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    GameObject& disabled = Box("disabled", {0.0f, 0.0f, 2.0f});
    // The disabled and inactive boxes stand nearer than the target, so a hit on either would hide
    // it and fail the test.
    disabled.GetComponent<BoxCollider>()->SetEnabled(false);
    Box("inactive", {0.0f, 0.0f, 4.0f}).SetActive(false);
    GameObject& target = Box("target", {0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_EQ(hit.gameObject, &target);
    scene.Destroy(target);
    EXPECT_FALSE(Cast(100.0f));
}

TEST_F(RaycastTest, AnObjectDestroyedDuringAFrameIsMissedBeforeItIsFreed) {
    GameObject& target = Box("target", {0.0f, 0.0f, 8.0f});
    struct CastAfterDestroy : Component {
        PhysicsWorld* world = nullptr;
        GameObject* target = nullptr;
        // Starts as true so that the test also fails if Update never runs.
        bool hitAfterDestroy = true;
        void Update() override {
            scene().Destroy(*target);
            RaycastHit hit;
            hitAfterDestroy = world->Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f,
                                             PhysicsWorld::kAllLayers, hit);
        }
    };
    auto& probe = scene.CreateObject("probe").AddComponent<CastAfterDestroy>();
    probe.world = &world;
    probe.target = &target;
    scene.Tick(0.02f);
    EXPECT_FALSE(probe.hitAfterDestroy);
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheCastIgnoresThem) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 5.0f});
    // The trigger stands in front of the wall, so ignoring it has to uncover the wall behind
    // rather than end the cast.
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("wall", {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_EQ(hit.gameObject, &zone);
    ASSERT_TRUE(Cast(100.0f, PhysicsWorld::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "wall");
}

TEST_F(RaycastTest, AHitOnACompoundBodyNamesTheChildColliderAndItsBody) {
    GameObject& cart = scene.CreateObject("cart");
    cart.transform().SetPosition({0.0f, 0.0f, 6.0f});
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& left = cart.CreateChild("left");
    // Two units to the side, this box is clear of the ray, which meets only the sphere at the
    // cart's centre: 6 minus its radius of 0.5 gives 5.5.
    left.transform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
    left.AddComponent<BoxCollider>();
    GameObject& right = cart.CreateChild("right");
    right.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    right.AddComponent<SphereCollider>();
    right.SetLayer(Layers::NameToLayer("Ray"));
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_EQ(hit.gameObject, &right);
    EXPECT_EQ(hit.collider, right.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // The mask applies to each collider of a body on its own.
    left.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    left.GetComponent<BoxCollider>()->SetCenter({0.0f, 0.0f, 0.01f});  // rebuild with the new offset
    // The left box is now at z = 4, in front of the sphere at 6, but it is not on the Ray layer.
    // The cast has to skip it and go on to another collider of the same body.
    ASSERT_TRUE(Cast(100.0f, Layers::Mask("Ray")));
    EXPECT_EQ(hit.gameObject, &right);
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_EQ(hit.gameObject, &left);
}

TEST_F(RaycastTest, AStaticColliderMovedByCodeIsFoundAtItsNewPlaceWithoutAStep) {
    // Five units to the side, so the first cast misses.
    GameObject& box = Box("box", {5.0f, 0.0f, 6.0f});
    EXPECT_FALSE(Cast(100.0f));
    box.transform().SetPosition({0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(Cast(100.0f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(RaycastTest, ARotatedBoxReturnsTheNormalOfTheFaceItWasHitOn) {
    GameObject& box = Box("box", {0.0f, 0.0f, 6.0f});
    box.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    ASSERT_TRUE(Cast(100.0f));
    // A corner faces the ray; the half-diagonal is sqrt(2) / 2.
    EXPECT_NEAR(hit.distance, 6.0f - 0.70711f, 1e-3f);
    // Off the corner by 0.3, the ray lands inside one slanted face, where the normal is
    // unambiguous. At the corner itself either face could be reported.
    world.Raycast(Ray{{0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f, PhysicsWorld::kAllLayers, hit);
    EXPECT_NEAR(hit.normal.x, 0.70711f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -0.70711f, 1e-3f);
}

// The box lies five units ahead of the ray's origin along z, so only the zero direction can
// explain the miss.
TEST_F(RaycastTest, ARayWithoutADirectionHitsNothing) {
    Box("box", {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(
        world.Raycast(Ray{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}}, 100.0f, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider, nullptr);
}

// The direction is 4 units long. Were distance counted in multiples of it, the face at 9.5 would
// be reported at 2.375.
TEST_F(RaycastTest, AnUnnormalisedDirectionStillMeasuresDistanceInWorldUnits) {
    Box("box", {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(
        world.Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}}, 100.0f, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
