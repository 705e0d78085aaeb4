#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateOrigins.h"

namespace engine::testing {

// Lifecycle calls of every Probe, as "<object>.<hook>".
inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

// A template component with a number, a text and a reference, that writes down what it saw when it woke.
class Probe : public Component {
public:
    int value = 0;
    std::string label;
    GameObject* target = nullptr;
    bool targetAssigned = false;

    int valueAtAwake = -1;
    GameObject* targetAtAwake = nullptr;
    int targetValueAtAwake = -1;  // the target's Probe value, when it has one

    void Awake() override {
        valueAtAwake = value;
        targetAtAwake = target;
        if (target != nullptr) {
            if (const Probe* other = target->GetComponent<Probe>()) targetValueAtAwake = other->value;
        }
        ProbeLog().push_back(gameObject().name() + ".Awake");
    }
    void OnEnable() override { ProbeLog().push_back(gameObject().name() + ".OnEnable"); }
};

// A second registered type, so objects carry more than one component.
class Tag : public Component {
public:
    std::string text;
};

inline void RegisterTestComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<Probe>("Probe", [](Probe& probe, const FieldReader& fields) {
        fields.Get("value", probe.value);
        fields.Get("label", probe.label);
        fields.GetObject("target", [&probe](GameObject* found) {
            probe.target = found;
            probe.targetAssigned = true;
        });
    });
    registry.Register<Tag>("Tag", [](Tag& tag, const FieldReader& fields) { fields.Get("text", tag.text); });
}

// A fresh scene, registry entries, layers and resources for every test; the log is captured.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        Resources::Clear();
        Layers::ResetForTests();
        TemplateOrigins::Global().Clear();
        RegisterTestComponents();
        ProbeLog().clear();
    }
    ~TemplateTest() override { Resources::Clear(); }

    LogCapture log;
    Scene scene;
};

}  // namespace engine::testing
