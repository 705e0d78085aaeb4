/*
 * Feeds JSON documents to AnimatorController::FromJson and checks both outcomes: a controller
 * whose parts are indexed as they were listed, or a null result with an error logged. The first
 * test reads the shared worker document, the second covers the alternative spellings, and the last
 * walks a table of faulty documents. Parsing the text is left to nlohmann::json, so the faults in
 * the table are faults of structure and not of JSON syntax.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimatorTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AnimatorControllerJson, ReadsParametersClipsStatesAndTransitions) {
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(kWorkerController), "worker");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->parameters().size(), 3u);
    EXPECT_EQ(controller->parameters()[0].type, ParameterType::Trigger);
    EXPECT_EQ(controller->parameters()[2].type, ParameterType::Bool);
    ASSERT_EQ(controller->states().size(), 3u);
    // The worker document has no "defaultState", so the first state listed is taken.
    EXPECT_EQ(controller->defaultState(), 0);
    const AnimatorState& run = controller->states()[static_cast<size_t>(controller->FindState("Run"))];
    EXPECT_EQ(run.speed, 2.0f);
    EXPECT_TRUE(run.loop);
    // This length is written out in the clip, which is defined inline in the state instead of
    // being named from "clips".
    EXPECT_FLOAT_EQ(controller->ClipOf(controller->FindState("Run"))->length(), 0.5f);
    EXPECT_FALSE(controller->states()[1].loop);
    // The "create" clip gives no length, so it comes from the latest key of its curves: 0.5 on the
    // arm, against 0.25 on the box.
    EXPECT_FLOAT_EQ(controller->ClipOf(1)->length(), 0.5f);
    ASSERT_EQ(controller->transitions().size(), 5u);
    const AnimatorTransition& anyToCreate = controller->transitions()[0];
    // "Any" in the document becomes this constant and not the index of a state.
    EXPECT_EQ(anyToCreate.from, AnimatorTransition::kAnyState);
    EXPECT_EQ(anyToCreate.to, 1);
    EXPECT_FALSE(anyToCreate.hasExitTime);
    const AnimatorTransition& back = controller->transitions()[2];
    EXPECT_TRUE(back.hasExitTime);
    // The way from Create back to Idle has an exit time alone, which is enough without conditions.
    EXPECT_TRUE(back.conditions.empty());
    const AnimatorTransition& slow = controller->transitions()[4];
    ASSERT_EQ(slow.conditions.size(), 1u);
    // The condition asks for SpeedUp to be false, so the wanted value has to survive reading.
    EXPECT_FALSE(slow.conditions[0].value);
}

TEST(AnimatorControllerJson, TheDefaultStateCanBeNamedAndKeysCanBeObjects) {
    // Keys are written here as objects with "time" and "value" instead of pairs, and the default
    // state is the second one, so that index 1 cannot come from falling back to the first.
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "IsIdle", "type": "bool", "default": true}],
        "states": [{"name": "Walk"},
                   {"name": "Idle", "clip": {"curves": [{"path": "", "property": "localPosition.x", "stepped": true,
                                                         "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]}]}}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"bool": "IsIdle", "value": false}]}]
    })"),
                                                         "Product/Cow_1");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->defaultState(), 1);
    EXPECT_TRUE(controller->parameters()[0].defaultValue);
    // Walk has no "clip", which is allowed and gives a null clip.
    EXPECT_EQ(controller->ClipOf(0), nullptr);
    EXPECT_FLOAT_EQ(controller->ClipOf(1)->length(), 2.0f);
}

TEST(AnimatorControllerJson, MistakesAreLoggedWithTheirPlaceAndGiveNoController) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages start with the name given to FromJson, which the first two cases spell out,
    // followed by the path of the faulty element. The indices count from zero, so the second state
    // of a duplicated pair is reported as states[1].
    const Case cases[] = {
        {R"([1, 2])", "ui/Win_Tip: controller: expected an object"},
        {R"({"states": []})", "ui/Win_Tip: states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: state 'A' twice"},
        {R"({"states": [{"name": "Any"}]})", "states[0].name: 'Any' stands for any state"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "states[0].clip: unknown clip 'missing'"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "states[0].speed: expected a number"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: unknown state 'B'"},
        {R"({"parameters": [{"name": "X", "type": "float"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown type 'float'"},
        {R"({"parameters": [{"name": "X"}], "states": [{"name": "A"}]})",
         "parameters[0]: needs \"name\" and \"type\""},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"path": "", "property": "colour", "keys": [[0, 1]]}]}}]})",
         "states[0].clip.curves[0].property: unknown property 'colour'"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "active", "keys": [[0]]}]}}]})",
         "states[0].clip.curves[0].keys[0]: expected [time, value]"},
        {R"({"clips": {"c": {"curves": [{"property": "active", "keys": []}]}}, "states": [{"name": "A"}]})",
         "clips.c.curves[0].keys: needs at least one key"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to: unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
         "transitions[0]: needs conditions or an exit time"},
        {R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"trigger": "Go"}]}]})",
         "transitions[0].conditions[0]: no trigger parameter 'Go'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1}]})",
         "transitions[0]: needs \"from\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps an error logged by an earlier document from satisfying
        // this one.
        LogCapture capture;
        EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(c.json), "ui/Win_Tip"), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message));
    }
}

}  // namespace
}  // namespace engine
