/*
 * Checks two kinds of single instance: a plain one, held until SingletonRegistry::ResetAll, and a
 * component that lives on an object in the current scene. Counter and Runner are the smallest
 * types that use each, with a number that shows whether state was kept or updates ran. The scene
 * tests each build their own Scene, then check finding, creating, duplicating and destroying the
 * instance.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/foundation/SceneSingleton.h"

namespace {

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};

class Runner : public SceneSingleton<Runner> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(Singleton, IsMadeOnFirstUseAndThenAlwaysTheSame) {
    // Holds only while nothing earlier in the process has used Counter.
    EXPECT_FALSE(Counter::HasInstance());
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 5);
    SingletonRegistry::ResetAll();
    // The value 5 is gone, so this is a new Counter.
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST(SceneSingleton, IsCreatedOnAnObjectNamedAfterTheType) {
    engine::Scene scene;
    Runner& r = Runner::Instance();
    EXPECT_EQ(r.gameObject().name(), "Runner");
    EXPECT_EQ(scene.Find("Runner"), &r.gameObject());
    EXPECT_EQ(&Runner::Instance(), &r);
}

TEST(SceneSingleton, FindsAnInstanceAlreadyInTheScene) {
    engine::Scene scene;
    engine::GameObject& launch = scene.CreateObject("Launch");
    Runner& placed = launch.AddComponent<Runner>();
    EXPECT_EQ(&Runner::Instance(), &placed);
    // Still one root, so no separate "Runner" object was made.
    EXPECT_EQ(scene.rootCount(), 1u);
}

TEST(SceneSingleton, ASecondInstanceDestroysItselfAndItsObject) {
    engine::Scene scene;
    engine::LogCapture capture;
    Runner& first = Runner::Instance();
    engine::GameObject& other = scene.CreateObject("other");
    // The returned reference is not kept, because the duplicate is destroyed along with its
    // object.
    other.AddComponent<Runner>();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "has instance destory Runner"));
    EXPECT_EQ(scene.Find("other"), nullptr);
    EXPECT_EQ(&Runner::Instance(), &first);
    scene.Tick(0.1f);
    EXPECT_EQ(scene.rootCount(), 1u);
    // One tick gives one update, from the surviving instance only.
    EXPECT_EQ(first.updates, 1);
}

TEST(SceneSingleton, ADestroyedInstanceCountsAsEmpty) {
    engine::Scene scene;
    Runner& first = Runner::Instance();
    scene.Destroy(first.gameObject());
    EXPECT_FALSE(Runner::HasInstance());
    Runner& second = Runner::Instance();
    EXPECT_EQ(second.gameObject().name(), "Runner");
    EXPECT_EQ(scene.rootCount(), 1u);
}

}  // namespace
