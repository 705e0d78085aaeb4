/*
 * Supplies the controller document and the fixture shared by the animator tests. SetUp resets the
 * global time, builds the controller from the JSON and hands it to an Animator on the root of a
 * small object tree, whose child names match the paths in the clips. Tests then change parameters,
 * tick the scene and read the pose back from the objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A worker-like controller: an idle loop that turns the arm, a one-shot hand-over that lifts it and hides
// the box it carries, and a fast loop that the "SpeedUp" flag switches to.
inline const char* kWorkerController = R"({
    "parameters": [{"name": "Create", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                   {"name": "SpeedUp", "type": "bool"}],
    "clips": {
        "idle": {"length": 1.0, "curves": [{"path": "arm", "property": "localEulerAngles.z",
                                            "keys": [[0, 0], [1, 90]]}]},
        "create": {"curves": [{"path": "arm", "property": "localPosition.y", "keys": [[0, 0], [0.5, 2]]},
                              {"path": "arm/box", "property": "active", "keys": [[0, 1], [0.25, 0]]}]}
    },
    "states": [
        {"name": "Idle", "clip": "idle", "loop": true},
        {"name": "Create", "clip": "create"},
        {"name": "Run", "speed": 2, "loop": true,
         "clip": {"length": 0.5, "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}]}}
    ],
    "transitions": [
        {"from": "Any", "to": "Create", "conditions": [{"trigger": "Create"}]},
        {"from": "Any", "to": "Idle", "conditions": [{"trigger": "Idle"}]},
        {"from": "Create", "to": "Idle", "exitTime": 1.0},
        {"from": "Idle", "to": "Run", "conditions": [{"bool": "SpeedUp", "value": true}]},
        {"from": "Run", "to": "Idle", "conditions": [{"bool": "SpeedUp", "value": false}]}
    ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        controller = AnimatorController::FromJson(nlohmann::json::parse(kWorkerController), "worker");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null controller.
        ASSERT_NE(controller, nullptr);
        animator.SetController(controller.get());
    }

    // The idle clip turns the arm from 0 to 90 degrees in one second, so 0.5 seconds reads as 45.
    float ArmTurn() const { return arm.transform().localEulerAngles().z; }

    // The animator gets a raw pointer to this. Being declared before the scene, it is destroyed
    // after the scene and its animator.
    std::unique_ptr<AnimatorController> controller;
    Scene scene;
    GameObject& root = scene.CreateObject("Creater");
    GameObject& arm = root.CreateChild("arm");
    GameObject& box = arm.CreateChild("box");
    Animator& animator = root.AddComponent<Animator>();
};

}  // namespace engine
