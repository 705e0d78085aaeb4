/*
 * Builds Animator components from template fields through the component registry and checks what
 * they end up with. A controller is either written inline as an object or named by a path, which
 * goes to a loader set on the Animator class. Mistakes do not stop the loading; they are logged
 * under the place name given to the field reader.
 */
#include "engine/anim/AnimComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimatorTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

class AnimComponentsTest : public ::testing::Test {
protected:
    AnimComponentsTest() { RegisterAnimComponents(registry); }
    // The loader is static and one test's lambda captures its locals by reference, so it must not
    // survive into the next test.
    ~AnimComponentsTest() override { Animator::SetControllerLoader({}); }

    Animator* Load(const nlohmann::json& fields) {
        return static_cast<Animator*>(
            registry.Add("Animator", object, FieldReader(fields, "Prefab/Creater")));
    }

    ComponentRegistry registry;
    Scene scene;
    GameObject& object = scene.CreateObject("Creater");
};

TEST_F(AnimComponentsTest, ATemplateCarriesItsControllerInlineWithSpeedAndTimeMode) {
    nlohmann::json fields;
    fields["controller"] = nlohmann::json::parse(kWorkerController);
    fields["speed"] = 1.5;
    fields["unscaledTime"] = true;
    Animator* animator = Load(fields);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->speed(), 1.5f);
    EXPECT_TRUE(animator->unscaledTime());
}

TEST_F(AnimComponentsTest, AControllerNamedByPathComesFromTheLoader) {
    const auto shared = AnimatorController::FromJson(nlohmann::json::parse(kWorkerController), "worker");
    std::string asked;
    Animator::SetControllerLoader([&](std::string_view path) -> const AnimatorController* {
        // Remembers the path to show that it reaches the loader unchanged.
        asked = path;
        return path == "Anim/Creater" ? shared.get() : nullptr;
    });
    Animator* animator = Load({{"controller", "Anim/Creater"}});
    EXPECT_EQ(asked, "Anim/Creater");
    // The same pointer, not an equal copy: animators naming one path share the loader's
    // controller.
    EXPECT_EQ(animator->controller(), shared.get());
    LogCapture capture;
    GameObject& other = scene.CreateObject("other");
    registry.Add("Animator", other, FieldReader(nlohmann::json{{"controller", "Anim/None"}}, "Prefab/Other"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Prefab/Other: controller: no animator controller 'Anim/None'"));
}

TEST_F(AnimComponentsTest, ABrokenInlineControllerIsReportedUnderTheTemplatesPlace) {
    LogCapture capture;
    Animator* animator = Load({{"controller", {{"states", nlohmann::json::array()}}}});
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Prefab/Creater: controller: states:"));
    // A number is neither an inline object nor a path, so it gets its own message.
    Load({{"controller", 3}});
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Prefab/Creater: controller: expected a controller object"));
}

}  // namespace
}  // namespace engine
