/*
 * Checks that physics components can be built from JSON fields through the component registry. A
 * test passes a type name and fields to Add, the registry creates the component on the fixture's
 * object, and the getters show what was read. Other cases cover absent, mistyped and out-of-range
 * fields, using captured log output. The world's body count shows whether the new component took
 * part in the simulation.
 */
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"

namespace engine {
namespace {

class PhysicsComponentsTest : public PhysicsTest {
protected:
    // The base SetUp resets the process-wide time and layers, so it has to be called from here.
    // The registry starts empty for each test and knows the physics types only after the
    // registration.
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsComponents(registry);
    }
    // Returns the base pointer, so callers use dynamic_cast to check in one go that a component
    // was made and that it has the expected type.
    Component* Add(const char* type, const nlohmann::json& fields) {
        return registry.Add(type, object, FieldReader(fields, "test"));
    }
    ComponentRegistry registry;
    GameObject& object = scene.CreateObject("object");
};

TEST_F(PhysicsComponentsTest, TemplatesSetEveryFieldOfABoxCollider) {
    auto* box = dynamic_cast<BoxCollider*>(Add("BoxCollider", {{"center", {0, 1, 2}},
                                                               {"size", {0.1, 1, 0.45}},
                                                               {"isTrigger", true},
                                                               {"friction", 0.2},
                                                               {"bounciness", 0.5},
                                                               {"enabled", false}}));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center(), glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(box->size(), glm::vec3(0.1f, 1.0f, 0.45f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->friction(), 0.2f);
    EXPECT_FLOAT_EQ(box->bounciness(), 0.5f);
    EXPECT_FALSE(box->enabled());
    // The collider was created disabled, so its object must not have entered the world.
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsComponentsTest, AbsentFieldsKeepTheDefaults) {
    auto* sphere = dynamic_cast<SphereCollider*>(Add("SphereCollider", nlohmann::json::object()));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_EQ(sphere->center(), glm::vec3(0.0f));
    EXPECT_FALSE(sphere->isTrigger());
    EXPECT_TRUE(sphere->enabled());
    auto* body = dynamic_cast<Rigidbody*>(Add("Rigidbody", nlohmann::json::object()));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // Collider and rigidbody share one object and therefore count as one body.
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsComponentsTest, TemplatesSetTheRigidbodysFields) {
    auto* sphere = dynamic_cast<SphereCollider*>(Add("SphereCollider", {{"radius", 0.25}}));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.25f);
    // Mass, isKinematic and useGravity differ from the defaults checked above, so a field that is
    // never read shows up here.
    auto* body = dynamic_cast<Rigidbody*>(Add("Rigidbody", {{"mass", 2.5},
                                                            {"isKinematic", true},
                                                            {"useGravity", false},
                                                            {"drag", 0.5},
                                                            {"angularDrag", 0.0},
                                                            {"sleepSpeed", 1.5},
                                                            {"sleepAngularSpeed", 2.5}}));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.0f);
    EXPECT_FLOAT_EQ(body->sleepSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(body->sleepAngularSpeed(), 2.5f);
    // The collider was added first and still finds the rigidbody that came later.
    EXPECT_EQ(sphere->attachedRigidbody(), body);
}

TEST_F(PhysicsComponentsTest, AFieldOfTheWrongTypeIsReportedAndIgnored) {
    // The capture must exist before Add, since the message is logged while the fields are read.
    LogCapture capture;
    auto* body = dynamic_cast<Rigidbody*>(Add("Rigidbody", {{"mass", "heavy"}}));
    ASSERT_NE(body, nullptr);
    // The bad field does not prevent the component from being created; mass simply keeps its
    // default of 1.
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "mass"));
}

TEST_F(PhysicsComponentsTest, AMassOfZeroIsRaisedWithAWarning) {
    LogCapture capture;
    auto* body = dynamic_cast<Rigidbody*>(Add("Rigidbody", {{"mass", 0}}));
    ASSERT_NE(body, nullptr);
    // Zero has the right type, so it is read and then raised to the 0.001 minimum, with a warning
    // instead of an error. A dynamic body without mass would have no finite acceleration under a
    // force.
    EXPECT_FLOAT_EQ(body->mass(), 0.001f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "mass"));
}

}  // namespace
}  // namespace engine
