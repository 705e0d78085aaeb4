// Pointer hit-testing over an interface of 500 controls: ten panels of fifty buttons, each button an image
// with a text label (1010 objects). A miss tests every control; a hit on the first panel too, as the last
// drawn target wins. The interface is unchanged between tests except where a benchmark says otherwise.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"

namespace {

using namespace engine;

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 50;

GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return object;
}

// Panels side by side down the screen's left half, each a column of 50 buttons 10 pixels tall; the
// right half is empty.
struct Interface {
    Scene scene;
    int clicks = 0;

    Interface() {
        Screen::Reset();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            GameObject& panel = Box(canvas, "Panel" + std::to_string(p), {-330.0f + 30.0f * p, 0}, {30, 500});
            for (int b = 0; b < kButtonsPerPanel; ++b) {
                GameObject& button =
                    Box(panel, "Button" + std::to_string(b), {0, -245.0f + 10.0f * b}, {30, 10});
                button.AddComponent<Image>();
                button.AddComponent<Button>().onClick.Add([this] { ++clicks; });
                Box(button, "Text", {0, 0}, {20, 8}).AddComponent<Text>().SetText("Buy");
            }
        }
        UiLayout::Update();
    }
};

void BM_HitTestMissOver500Controls(benchmark::State& state) {
    Interface ui;
    const glm::vec2 empty{600, 640};
    UiHit hit;
    const long long before = bench::g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(UiRaycast::Raycast(empty, hit));
    state.counters["allocs_per_hit_test"] = benchmark::Counter(
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HitTestMissOver500Controls)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HitTestOnTheBottomPanel(benchmark::State& state) {
    Interface ui;
    const glm::vec2 onFirstPanel{45, 640};
    UiHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(UiRaycast::Raycast(onFirstPanel, hit));
}
BENCHMARK(BM_HitTestOnTheBottomPanel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first test after something moved (a tween on one control) lays the canvas out and records it again.
void BM_HitTestAfterAControlMoved(benchmark::State& state) {
    Interface ui;
    Transform& moving = ui.scene.Find("Canvas/Panel3/Button7")->transform();
    const glm::vec2 empty{600, 640};
    UiHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x == 0.0f ? 1.0f : 0.0f;
        moving.SetLocalPosition({x, moving.localPosition().y, 0.0f});
        benchmark::DoNotOptimize(UiRaycast::Raycast(empty, hit));
    }
}
BENCHMARK(BM_HitTestAfterAControlMoved)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole tap: press and release, two hit-tests and the click.
void BM_TapOver500Controls(benchmark::State& state) {
    Interface ui;
    const glm::vec2 onFirstPanel{45, 640};
    for (auto _ : state)
        benchmark::DoNotOptimize(UiEvents::Tap(onFirstPanel));
    if (ui.clicks == 0) state.SkipWithError("the tap did not click");
}
BENCHMARK(BM_TapOver500Controls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
