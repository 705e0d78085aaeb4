/*
 * Checks when an overlap with a trigger is reported, to whom and how often. Zone and Mover each
 * add a TriggerLog, which collects the names of the objects it was told about, and keep a pointer
 * to it for the expectations. Overlaps are found by stepping the world, so a test places or moves
 * a body, simulates, then reads the logs. The later tests disable or destroy objects from within
 * the callback, which the dispatch has to survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger zone, 2 units wide, around the origin.
    GameObject& Zone() {
        GameObject& zone = Box("zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        zoneLog = &zone.AddComponent<TriggerLog>();
        return zone;
    }
    // A kinematic box moved by its Transform.
    Rigidbody& Mover(const glm::vec3& position) {
        Rigidbody& mover = DynamicBox("mover", position, glm::vec3(0.5f));
        mover.SetIsKinematic(true);
        moverLog = &mover.gameObject().AddComponent<TriggerLog>();
        return mover;
    }
    // Setting the transform reports nothing by itself; the steps that follow carry the body there
    // and find the overlap.
    void MoveTo(Rigidbody& body, const glm::vec3& position) {
        body.transform().SetPosition(position);
        Simulate(0.1f);
    }

    // Both are null until Zone or Mover has run. The logs belong to their objects, so a pointer
    // must not be used after its object is destroyed.
    TriggerLog* zoneLog = nullptr;
    TriggerLog* moverLog = nullptr;
};

TEST_F(TriggerTest, BothObjectsAreToldOnceWhenABodyEntersAndStaysInATrigger) {
    Zone();
    Rigidbody& mover = Mover({5.0f, 0.0f, 0.0f});
    Simulate(0.1f);
    EXPECT_TRUE(zoneLog->entries.empty());
    MoveTo(mover, {0.2f, 0.0f, 0.0f});
    // Both places are well inside the zone, which reaches 1 unit from the origin, so moving
    // between them is not a new entry.
    MoveTo(mover, {-0.2f, 0.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_EQ(zoneLog->entries, Names{"mover"});
    EXPECT_EQ(moverLog->entries, Names{"zone"});
}

TEST_F(TriggerTest, ABodyThatLeavesAndComesBackEntersAgain) {
    Zone();
    Rigidbody& mover = Mover({5.0f, 0.0f, 0.0f});
    MoveTo(mover, {0.0f, 0.0f, 0.0f});
    // MoveTo also simulates, which gives the world steps in which to see the overlap end. Without
    // them the return would not count as a new entry.
    MoveTo(mover, {5.0f, 0.0f, 0.0f});
    MoveTo(mover, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(zoneLog->entries, (Names{"mover", "mover"}));
    EXPECT_EQ(moverLog->entries, (Names{"zone", "zone"}));
}

TEST_F(TriggerTest, ABodyFallingThroughATriggerPassesThroughAndIsReportedOnce) {
    Zone();
    Rigidbody& ball = scene.CreateObject("ball").AddComponent<Rigidbody>();
    ball.transform().SetPosition({0.0f, 4.0f, 0.0f});
    ball.gameObject().AddComponent<SphereCollider>().SetRadius(0.25f);
    Simulate(1.5f);
    // Free fall for 1.5 s covers about 11 units, so a ball that the zone does not stop is far
    // below it by now.
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(zoneLog->entries, Names{"ball"});
}

TEST_F(TriggerTest, ABodyRestingInsideATriggerIsNotReportedAgainWhileItSleeps) {
    Floor();
    GameObject& zone = Zone();
    // The zone now spans y from 0 to 2, so the box starts inside it and also comes to rest inside
    // it, at 0.25.
    zone.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Rigidbody& box = DynamicBox("box", {0.0f, 1.5f, 0.0f}, glm::vec3(0.5f));
    Simulate(5.0f);
    ASSERT_TRUE(box.IsSleeping());
    EXPECT_EQ(zoneLog->entries, Names{"box"});
}

// Neither object has a Rigidbody, and an overlap between two static colliders is not an entry.
TEST_F(TriggerTest, StaticCollidersInsideATriggerAreNeverReported) {
    Zone();
    Box("post", {0.5f, 0.0f, 0.0f});
    Simulate(0.5f);
    EXPECT_TRUE(zoneLog->entries.empty());
}

TEST_F(TriggerTest, ATriggerRidingOnABodyReportsTheStaticCollidersItMeets) {
    GameObject& wall = Box("wall", {4.0f, 0.0f, 0.0f});
    TriggerLog& wallLog = wall.AddComponent<TriggerLog>();
    Rigidbody& sensor = scene.CreateObject("sensor").AddComponent<Rigidbody>();
    sensor.SetUseGravity(false);
    sensor.gameObject().AddComponent<SphereCollider>().SetIsTrigger(true);
    TriggerLog& sensorLog = sensor.gameObject().AddComponent<TriggerLog>();
    sensor.SetVelocity({4.0f, 0.0f, 0.0f});
    // At 4 units per second the sensor travels 6 units, right through the wall, which ends at 4.5.
    Simulate(1.5f);
    EXPECT_GT(sensor.transform().position().x, 5.0f);  // a trigger is not stopped by the wall
    EXPECT_EQ(sensorLog.entries, Names{"wall"});
    EXPECT_EQ(wallLog.entries, Names{"sensor"});
}

TEST_F(TriggerTest, DisabledComponentsAreNotToldAndADisabledTriggerDetectsNothing) {
    GameObject& zone = Zone();
    TriggerLog& quiet = zone.AddComponent<TriggerLog>();
    quiet.SetEnabled(false);
    Rigidbody& mover = Mover({5.0f, 0.0f, 0.0f});
    MoveTo(mover, {0.0f, 0.0f, 0.0f});
    // Both logs sit on the same object, so the difference comes only from the disabled component.
    EXPECT_EQ(zoneLog->entries, Names{"mover"});
    EXPECT_TRUE(quiet.entries.empty());

    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    // Leaving and coming back would give a second entry if the zone's collider were still at work.
    MoveTo(mover, {5.0f, 0.0f, 0.0f});
    MoveTo(mover, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(zoneLog->entries, Names{"mover"});
}

// The recycle zone's way: switch off the entering object's collider from the callback.
class DisableEnteringCollider : public Component {
public:
    void OnTriggerEnter(GameObject& other) override {
        ++calls;
        other.GetComponent<Collider>()->SetEnabled(false);
    }
    int calls = 0;
};

TEST_F(TriggerTest, ACallbackThatDisablesTheEnteringColliderEndsTheOverlapForGood) {
    GameObject& zone = Zone();
    DisableEnteringCollider& recycler = zone.AddComponent<DisableEnteringCollider>();
    Rigidbody& mover = Mover({5.0f, 0.0f, 0.0f});
    MoveTo(mover, {0.0f, 0.0f, 0.0f});
    // The body stays inside the zone for more steps, so a repeated report would raise the count.
    Simulate(0.5f);
    EXPECT_EQ(recycler.calls, 1);
    EXPECT_FALSE(mover.gameObject().GetComponent<Collider>()->enabled());
    // Both objects still exist, so both heard of the entry.
    EXPECT_EQ(zoneLog->entries, Names{"mover"});
    EXPECT_EQ(moverLog->entries, Names{"zone"});
}

class DestroyOther : public Component {
public:
    void OnTriggerEnter(GameObject& other) override {
        ++calls;
        scene().Destroy(other);
    }
    int calls = 0;
};

TEST_F(TriggerTest, ACallbackMayDestroyTheEnteringObjectAtOnce) {
    GameObject& zone = Zone();
    DestroyOther& destroyer = zone.AddComponent<DestroyOther>();
    // Callbacks reach the zone's components in the order they were added: the log hears the name,
    // the destroyer removes the object, and nothing is left to tell this one about.
    TriggerLog& late = zone.AddComponent<TriggerLog>();  // after the destroyer: its object is gone by then
    Rigidbody& first = Mover({5.0f, 0.0f, 0.0f});
    Rigidbody& second = DynamicBox("second", {5.0f, 3.0f, 0.0f}, glm::vec3(0.5f));
    second.SetIsKinematic(true);
    first.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Half a unit above the first, this box also overlaps the zone, so a second entry is still to
    // be handled after the first object has gone.
    second.transform().SetPosition({0.0f, 0.5f, 0.0f});
    // Outside a frame the destruction is immediate; both objects are freed during the dispatch.
    Simulate(0.1f);
    EXPECT_EQ(destroyer.calls, 2);
    EXPECT_EQ(zoneLog->entries, (Names{"mover", "second"}));
    EXPECT_TRUE(late.entries.empty());
    EXPECT_EQ(scene.Find("mover"), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);
    // Only the zone's own body remains.
    EXPECT_EQ(world.bodyCount(), 1u);
    // Steps once more to show that the world no longer refers to the freed bodies.
    Simulate(0.1f);
}

TEST_F(TriggerTest, ACallbackDuringAFrameMayDestroyBothObjects) {
    Scene own;
    // This test drives physics through Tick on a scene of its own, so the callback runs within a
    // frame, unlike the Simulate calls above.
    auto installed = PhysicsWorld::Install(own);
    GameObject& zone = own.CreateObject("zone");
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    // Destroys the other object first, then the one whose callback is still running.
    struct DestroyBoth : Component {
        void OnTriggerEnter(GameObject& other) override {
            scene().Destroy(other);
            scene().Destroy(gameObject());
        }
    };
    zone.AddComponent<DestroyBoth>();
    GameObject& ball = own.CreateObject("ball");
    ball.transform().SetPosition({0.0f, 2.0f, 0.0f});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    // The ball meets the zone after falling 1 unit, about 0.45 s in, well within these 1.2 s.
    for (int i = 0; i < 60; ++i)
        own.Tick(PhysicsWorld::kFixedStep);
    EXPECT_EQ(own.rootCount(), 0u);
    EXPECT_EQ(installed->bodyCount(), 0u);
}

}  // namespace
}  // namespace engine
