#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// A scene with its physics world (destroyed first, as the world requires) and builders for the usual props.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Layers::ResetForTests();
    }

    // A static slab whose top face is at y = 0.
    GameObject& Floor(const std::string& name = "floor") {
        GameObject& floor = scene.CreateObject(name);
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        return floor;
    }

    GameObject& Box(const std::string& name, const glm::vec3& position,
                    const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject& box = scene.CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    Rigidbody& DynamicBox(const std::string& name, const glm::vec3& position,
                          const glm::vec3& size = glm::vec3(1.0f)) {
        return Box(name, position, size).AddComponent<Rigidbody>();
    }

    // Runs whole fixed steps for about `seconds`.
    void Simulate(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / PhysicsWorld::kFixedStep));
        for (int i = 0; i < steps; ++i)
            world.Advance(PhysicsWorld::kFixedStep);
    }

    Scene scene;
    PhysicsWorld world{scene};
};

// Records every trigger entry its object is told about, by the other object's name.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(GameObject& other) override { entries.push_back(other.name()); }
    std::vector<std::string> entries;
};

}  // namespace engine
