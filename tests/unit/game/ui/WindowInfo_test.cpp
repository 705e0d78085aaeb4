/*
 * Checks how a window's settings are read from JSON: defaults for absent fields, values for
 * present ones, and a logged error with the default kept for values that cannot be read. The tests
 * go through the Load helper, which puts a fresh component into the scene of the test.
 */
#include "game/ui/core/WindowInfo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldReader.h"

namespace {

// The returned component belongs to the scene, so the reference is good as long as that scene
// lives. The parsed JSON and its reader end with this call.
WindowInfo& Load(engine::Scene& scene, const char* json) {
    const nlohmann::json fields = nlohmann::json::parse(json);
    WindowInfo& info = scene.CreateObject("Win").AddComponent<WindowInfo>();
    // The text given to the reader is the place that error messages quote.
    WindowInfo::Load(info, engine::FieldReader(fields, "ui/Win_Test.json: Win_Test (WindowInfo)"));
    return info;
}

TEST(WindowInfo, FieldsLeftOutKeepTheirDefaults) {
    engine::Scene scene;
    const WindowInfo& info = Load(scene, "{}");
    EXPECT_EQ(info.windowType, WindowType::Normal);
    EXPECT_EQ(info.openAnimType, OpenAnimType::None);
    EXPECT_EQ(info.closeAnimType, OpenAnimType::None);
    EXPECT_FLOAT_EQ(info.animTime, 0.3f);
    EXPECT_FALSE(info.closeOnEmpty);
    EXPECT_FALSE(info.mask);
    EXPECT_EQ(info.defaultPos, glm::vec3(0.0f));
    EXPECT_EQ(info.openPos, glm::vec3(0.0f));
    EXPECT_EQ(info.group, 0);
}

TEST(WindowInfo, EveryFieldIsReadAndEnumerationsTakeNamesOrNumbers) {
    engine::Scene scene;
    const WindowInfo& info =
        Load(scene, R"({"windowType": "Tips", "openAnimType": 4, "closeAnimType": "Position",
        "animTime": 0.5, "closeOnEmpty": true, "mask": true, "defaultPos": [0, -900, 0], "openPos": [1, 2, 3],
        "group": 2})");
    EXPECT_EQ(info.windowType, WindowType::Tips);
    // Written as the number 4 in the JSON, while the close animation is given by name.
    EXPECT_EQ(info.openAnimType, OpenAnimType::ScaleAndAlpha);
    EXPECT_EQ(info.closeAnimType, OpenAnimType::Position);
    EXPECT_FLOAT_EQ(info.animTime, 0.5f);
    EXPECT_TRUE(info.closeOnEmpty);
    EXPECT_TRUE(info.mask);
    EXPECT_EQ(info.defaultPos, glm::vec3(0.0f, -900.0f, 0.0f));
    EXPECT_EQ(info.openPos, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(info.group, 2);
}

TEST(WindowInfo, AnUnknownNameIsReportedWithItsPlaceAndLeavesTheDefault) {
    engine::Scene scene;
    // Has to exist before Load, as the errors are logged during the reading.
    engine::LogCapture log;
    // Two kinds of bad value: a string that names no window type, and a boolean where a name or
    // number belongs.
    const WindowInfo& info = Load(scene, R"({"windowType": "Popup", "openAnimType": true})");
    EXPECT_EQ(info.windowType, WindowType::Normal);
    EXPECT_EQ(info.openAnimType, OpenAnimType::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui/Win_Test.json: Win_Test (WindowInfo)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "windowType"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "openAnimType"));
}

}  // namespace
