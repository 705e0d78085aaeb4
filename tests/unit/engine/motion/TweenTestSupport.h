#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/motion/Tweens.h"

namespace engine {

// A scene with one object and the process-wide tween runner, emptied before and after each test.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        runner.Clear();
    }
    void TearDown() override { runner.Clear(); }

    // `frames` runner steps of `dt` game seconds and `unscaled` real seconds (same as dt when negative).
    void Step(float dt, int frames = 1, float unscaled = -1.0f) {
        for (int i = 0; i < frames; ++i)
            runner.Step(dt, unscaled < 0.0f ? dt : unscaled);
    }

    Scene scene;
    GameObject& object = scene.CreateObject("object");
    Transform& transform = object.transform();
    TweenRunner& runner = Tweens::Runner();
};

}  // namespace engine
