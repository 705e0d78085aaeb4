// Instantiating a 200-object template, and the heap allocations it makes: the bare tree, three components
// with fields on every object, and the same with an object reference on every object (a heavy case: real
// windows refer to a few of their parts). The copy's Start runs and it is destroyed outside the timed part.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/TemplateInstantiate.h"

namespace {

class Mover : public engine::Component {
public:
    float speed = 0.0f;
    glm::vec3 direction{0.0f};
    // Stays null unless the template's fields name a target, which only
    // Content::FieldsAndReferences does.
    engine::GameObject* target = nullptr;
};

class Label : public engine::Component {
public:
    std::string text;
    engine::Color color;
};

class Counter : public engine::Component {
public:
    int count = 0;
    bool visible = true;
    void Awake() override { ++count; }
};

// Runs each time the benchmark function is entered, repetitions included, so the registry is given
// the same three names again and again.
void RegisterBenchComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<Mover>("Mover", [](Mover& m, const engine::FieldReader& f) {
        f.Get("speed", m.speed);
        f.Get("direction", m.direction);
        // The object arrives through a callback that holds the component by reference, so the
        // component must not move or die before the callback has run.
        f.GetObject("target", [&m](engine::GameObject* found) { m.target = found; });
    });
    registry.Register<Label>("Label", [](Label& l, const engine::FieldReader& f) {
        f.Get("text", l.text);
        f.Get("color", l.color);
    });
    registry.Register<Counter>("Counter", [](Counter& c, const engine::FieldReader& f) {
        f.Get("count", c.count);
        f.Get("visible", c.visible);
    });
}

enum class Content { BareTree = 0, Fields = 1, FieldsAndReferences = 2 };

// Builds one template object without children. The target is used only for FieldsAndReferences; a
// BareTree node returns before any components are added.
nlohmann::json Node(Content content, const std::string& name, const std::string& target) {
    nlohmann::json node = {{"name", name}, {"position", {1, 2, 3}}, {"rotation", {0, 45, 0}}};
    if (content == Content::BareTree) return node;
    nlohmann::json mover = {{"speed", 2.5}, {"direction", {0, 1, 0}}};
    if (content == Content::FieldsAndReferences) mover["target"] = target;
    // Inner lists made of pairs that start with a string become JSON objects, while array() states
    // outright that the outer list is an array of three components.
    node["components"] =
        nlohmann::json::array({{{"type", "Mover"}, {"fields", mover}},
                               {{"type", "Label"}, {"fields", {{"text", "+1.5K"}, {"color", "#FFC93C"}}}},
                               {{"type", "Counter"}, {"fields", {{"count", 3}, {"visible", true}}}}});
    return node;
}

// A root, 10 groups of 18 leaves and 9 more leaves at the top: 200 objects.
std::shared_ptr<const engine::Template> MakeTemplate(Content content) {
    nlohmann::json root = Node(content, "Root", "");
    root["children"] = nlohmann::json::array();
    for (int g = 0; g < 10; ++g) {
        nlohmann::json group = Node(content, fmt::format("group{}", g), "");
        group["children"] = nlohmann::json::array();
        // Every leaf refers to the first leaf of its own group, so in group 3 all 18 ask for
        // "group3/leaf0", and leaf0 refers to itself. The path starts at the group's name, since
        // leaf names repeat across groups.
        for (int l = 0; l < 18; ++l)
            group["children"].push_back(
                Node(content, fmt::format("leaf{}", l), fmt::format("group{}/leaf0", g)));
        // Moved, so the group's 18 leaves are not copied into the root.
        root["children"].push_back(std::move(group));
    }
    for (int l = 0; l < 9; ++l)
        root["children"].push_back(Node(content, fmt::format("top{}", l), "group0"));
    return engine::Template::FromJson(root, "Prefab/Bench");
}

void BM_InstantiateTwoHundredObjectTemplate(benchmark::State& state, Content content) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RegisterBenchComponents();
    auto made = MakeTemplate(content);
    // The reported figures are per 200-object copy, so a template of another size is an error: 1
    // root + 10 groups + 180 leaves + 9 top leaves. After SkipWithError the loop below runs no
    // iterations.
    if (made->nodeCount() != 200) state.SkipWithError("the template should hold 200 objects");
    engine::Scene scene;
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is global to the program, so it is read right around Instantiate;
        // allocations made by the tick and the destroy below stay out of the sum.
        const long long before = bench::g_allocations.load();
        engine::GameObject* copy = engine::Instantiate(*made);
        allocations += bench::g_allocations.load() - before;
        benchmark::DoNotOptimize(copy);
        // Without the destroy, the scene would gain 200 objects per iteration and later copies
        // would be timed in an ever larger scene.
        state.PauseTiming();
        scene.Tick(0.0f);
        scene.Destroy(*copy);
        state.ResumeTiming();
    }
    state.counters["allocs_per_instantiate"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_InstantiateTwoHundredObjectTemplate, BareTree, Content::BareTree)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_InstantiateTwoHundredObjectTemplate, Fields, Content::Fields)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_InstantiateTwoHundredObjectTemplate, FieldsAndReferences, Content::FieldsAndReferences)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
