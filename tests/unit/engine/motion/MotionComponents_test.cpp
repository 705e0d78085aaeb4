/*
 * Builds PathComponents from JSON through a component registry, the way a template would, and
 * checks the resulting path or the logged error. The registry belongs to the fixture, so the
 * global one is not touched.
 */
#include "engine/motion/MotionComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/motion/PathComponent.h"

namespace engine {
namespace {

class MotionComponentsTest : public ::testing::Test {
protected:
    MotionComponentsTest() { RegisterMotionComponents(registry); }

    // The cast relies on "PathComponent" being registered as that class. The JSON is local and
    // gone on return, so tests see only what the component kept. The second reader argument is the
    // place that error messages begin with.
    PathComponent* Load(const char* fields) {
        const nlohmann::json json = nlohmann::json::parse(fields);
        return static_cast<PathComponent*>(
            registry.Add("PathComponent", object, FieldReader(json, "Floor_1_1/Path")));
    }

    ComponentRegistry registry;
    Scene scene;
    // The object is created in scene, so scene must stay declared above it: members initialise in
    // declaration order.
    GameObject& object = scene.CreateObject("Path");
};

TEST_F(MotionComponentsTest, APathComesFromItsPointsAndSettings) {
    PathComponent* path = Load(R"({"points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0],[3,1,0],[3,2,0],[3,3,0]],
                                   "spacing": 0.5, "up": [0, 0, 2]})");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->path().NumPoints(), 7);
    EXPECT_FALSE(path->path().closed());
    EXPECT_EQ(path->path().vertexSpacing(), 0.5f);
    // The up vector (0, 0, 2) comes back at unit length.
    EXPECT_EQ(path->path().up(), glm::vec3(0, 0, 1));
    // Two straight segments of 3 units meet at a corner; the tolerance leaves room for sampling at
    // 0.5.
    EXPECT_NEAR(path->path().length(), 6.0f, 0.05f);
}

TEST_F(MotionComponentsTest, AnchorsAloneMakeASmoothClosedPath) {
    PathComponent* path = Load(R"({"anchors": [[0,0,0],[4,0,0],[4,4,0]], "closed": true})");
    // Closed, three anchors make three segments of three points each.
    EXPECT_EQ(path->path().NumPoints(), 9);
    EXPECT_TRUE(path->path().closed());
}

TEST_F(MotionComponentsTest, BadPathFieldsAreReportedWithTheirPlaceAndLeaveAnEmptyPath) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Point numbers in messages count from 0, so the short [1,0] is point 1.
    const Case cases[] = {
        {R"({"points": [[0,0,0],[1,0,0],[2,0,0]]})", "Floor_1_1/Path: points: 3 points do not make whole"},
        {R"({"points": [[0,0,0],[1,0],[2,0,0],[3,0,0]]})",
         "Floor_1_1/Path: points: point 1 is not [x, y, z]"},
        {R"({"points": 4})", "points: expected an array"},
        {R"({"anchors": [[0,0,0]]})", "anchors: a path needs at least 2 anchors"},
        {R"({"anchors": [[0,0,0],[1,1,1]], "spacing": 0})", "spacing: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A fresh capture and holder per case keep an earlier message from satisfying a later
        // check.
        LogCapture capture;
        GameObject& holder = scene.CreateObject("holder");
        const nlohmann::json json = nlohmann::json::parse(c.fields);
        auto* path = static_cast<PathComponent*>(
            registry.Add("PathComponent", holder, FieldReader(json, "Floor_1_1/Path")));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message));
        // The spacing case has usable anchors, so an empty path is not demanded there.
        if (std::string(c.message).find("spacing") == std::string::npos) {
            EXPECT_EQ(path->path().NumPoints(), 0);
        }
    }
}

}  // namespace
}  // namespace engine
