// The main screen in a 720 x 1280 window, first on a fresh save and then with a tower of ten floors at level
// 25, full belts and a full pile at the collection point: frames per second, and where a frame's time goes
// on the main thread: the game's own work (input, updates, routines, tweens, physics, layout) and the
// renderer's calls (our drawing code and the GL driver's front end; Mesa's llvmpipe rasterises on threads of
// its own). A frame is finished with glFinish so its GPU work is inside its wall time. Without a display
// nothing is measured; run it under xvfb-run -a -s "-screen 0 1280x1440x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "Tower.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowedRun.h"
#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/IRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/boot/GameStateMgr.h"
#include "game/foundation/Singleton.h"
#include "game/model/FactoryMgr.h"
#include "game/model/InterfaceHooks.h"
#include "game/refdata/RefDataMgr.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/AdOverlay.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the main thread's processor time spent inside the renderer's calls.
class TimingRenderer : public engine::IRenderer {
public:
    explicit TimingRenderer(engine::IRenderer& inner) : m_inner(inner) {}

    void BeginFrame() override {
        Timed(kBegin, [&] { m_inner.BeginFrame(); });
    }
    void DrawScene(const engine::Scene& scene, const engine::UiDrawRecords& interface) override {
        Timed(kScene, [&] { m_inner.DrawScene(scene, interface); });
    }
    void DrawInterface(const engine::UiDrawRecords& interface) override {
        Timed(kInterface, [&] { m_inner.DrawInterface(interface); });
    }
    void EndFrame() override {
        Timed(kEnd, [&] { m_inner.EndFrame(); });
    }
    bool SaveScreenshot(const std::string& file) override { return m_inner.SaveScreenshot(file); }

    enum Call { kBegin, kScene, kInterface, kEnd, kCalls };
    double seconds = 0.0;
    double callSeconds[kCalls] = {};  // per call, summed over every frame measured
    long long allocations = 0;        // heap allocations made inside the calls

private:
    template <class F>
    void Timed(Call call, F&& f) {
        const double start = ThreadCpuSeconds();
        const long long allocated = bench::g_allocations.load();
        f();
        const double spent = ThreadCpuSeconds() - start;
        seconds += spent;
        callSeconds[call] += spent;
        allocations += bench::g_allocations.load() - allocated;
    }

    engine::IRenderer& m_inner;
};

struct Bed {
    std::unique_ptr<app::WindowedRun> window;
    std::unique_ptr<TimingRenderer> timing;
    std::unique_ptr<engine::MemoryKeyValueStore> store;
    std::unique_ptr<app::GameSession> session;
    bool tower = false;
};

Bed* g_bed = nullptr;
// With --shots=FOLDER, each scene's last measured frame is saved there, to compare looks across changes.
std::filesystem::path g_shots;
// With --scene-scale=S, the 3D scene's resolution as a share of the picture's (the renderer's default else).
float g_sceneScale = -1.0f;

// Processor time of the whole process: the main thread and the software rasteriser's threads.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr float kDt = 1.0f / 60.0f;

bool StartSession(Bed& bed, bool tower);

void MeasureFrames(benchmark::State& state) {
    app::GameSession& session = *g_bed->session;
    double gameCpu = 0.0;
    double renderCpu = 0.0;
    const long long allocations = bench::g_allocations.load();
    TimingRenderer& timing = *g_bed->timing;
    timing.allocations = 0;
    for (double& s : timing.callSeconds)
        s = 0.0;
    const double processStart = ProcessCpuSeconds();
    for (auto _ : state) {
        g_bed->timing->seconds = 0.0;
        const double start = ThreadCpuSeconds();
        session.Step(kDt);
        glFinish();
        const double total = ThreadCpuSeconds() - start;
        renderCpu += g_bed->timing->seconds;
        gameCpu += total - g_bed->timing->seconds;
    }
    const double processCpu = ProcessCpuSeconds() - processStart;
    const double frames = static_cast<double>(state.iterations());
    state.counters["process_cpu_ms"] = processCpu * 1e3 / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_cpu_ms"] = gameCpu * 1e3 / frames;
    state.counters["render_cpu_ms"] = renderCpu * 1e3 / frames;
    state.counters["main_cpu_ms"] = (gameCpu + renderCpu) * 1e3 / frames;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - allocations) / frames;
    // Where the renderer's share goes: clearing, the 3D scene (with its shadows), the interface, presenting.
    const char* callNames[TimingRenderer::kCalls] = {"begin_ms", "scene_ms", "interface_ms", "end_ms"};
    for (int i = 0; i < TimingRenderer::kCalls; ++i)
        state.counters[callNames[i]] = timing.callSeconds[i] * 1e3 / frames;
    state.counters["render_allocs_per_frame"] = static_cast<double>(g_bed->timing->allocations) / frames;
    const engine::GlRenderStats& stats = g_bed->window->glRenderer().stats();
    state.counters["meshes"] = static_cast<double>(stats.meshes);
    state.counters["shadow_casters"] = static_cast<double>(stats.shadowCasters);
    state.counters["batches"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["translucent"] = static_cast<double>(stats.translucent);
    state.counters["shadow_triangles"] = static_cast<double>(stats.shadowTriangles);
    if (!g_shots.empty())
        g_bed->window->renderer().SaveScreenshot(
            (g_shots / (g_bed->tower ? "tower.png" : "fresh.png")).string());
}

void BM_MainScreenFrame(benchmark::State& state) {
    if (g_bed->tower && !StartSession(*g_bed, false)) {
        state.SkipWithError("the game did not start");
        return;
    }
    MeasureFrames(state);
}
BENCHMARK(BM_MainScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5);

void BM_TenFloorsFullPileFrame(benchmark::State& state) {
    if (!g_bed->tower && !StartSession(*g_bed, true)) {
        state.SkipWithError("the game did not start");
        return;
    }
    MeasureFrames(state);
    state.counters["pile"] =
        static_cast<double>(FactoryCtrl::Instance().CurView()->endProductViewsList.size());
}
BENCHMARK(BM_TenFloorsFullPileFrame)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5);

void StopSession(Bed& bed) {
    if (!bed.session) return;
    bed.session->Quit();
    bed.session.reset();
    RefDataMgr::ClearAll();
    SingletonRegistry::ResetAll();
    InterfaceHooks::Reset();
}

// Starts a game on a fresh save, or on one with the tower, and plays through loading into the main screen.
bool StartSession(Bed& bed, bool tower) {
    StopSession(bed);
    bed.tower = tower;
    bed.store = std::make_unique<engine::MemoryKeyValueStore>();
    if (tower) {
        bench::SeedTower(*bed.store);
    }
    app::SessionOptions options;
    options.firstScene = "Scene/Main";
    options.renderer = bed.timing.get();
    bed.session = std::make_unique<app::GameSession>(*bed.store, options);
    if (!bed.session->started()) return false;
    AdOverlay::Instance();
    bed.window->Attach(*bed.session);
    for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i)
        bed.session->Step(kDt);
    if (GameStateMgr::Instance().curState != GameState::Main) {
        std::fputs("Render_bench: the game never reached its main screen\n", stderr);
        return false;
    }
    if (tower) bench::BuildTower();
    // Let the opening animations settle (and the tower's belts and pile fill).
    for (int i = 0, n = tower ? 20 * 60 : 120; i < n; ++i)
        bed.session->Step(kDt);
    // A player who has a factory running finds the day's sign-in window over it; the main screen is what
    // is measured.
    if (tower) {
        WindowMgr::Instance().CloseWindow("SignWindow");
        for (int i = 0; i < 120; ++i)
            bed.session->Step(kDt);
    }
    return true;
}

// Opens the window and starts the game on a fresh save.
bool SetUp(Bed& bed) {
    // No sound server is needed to draw; analytics go to a scratch folder.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "stackworks-render-bench";
    ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
    app::CommandLine cl;
    cl.windowWidth = 720;
    cl.windowHeight = 1280;
    std::string error;
    // As the game in play: frames go straight to the window unless pictures are asked for.
    bed.window = app::WindowedRun::Open(cl, error, !g_shots.empty(), g_sceneScale);
    if (!bed.window) {
        std::fprintf(stderr, "Render_bench: %s\n", error.c_str());
        return false;
    }
    bed.timing = std::make_unique<TimingRenderer>(bed.window->renderer());
    return StartSession(bed, false);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--shots=", 0) == 0) g_shots = arg.substr(8);
        if (arg.rfind("--scene-scale=", 0) == 0) g_sceneScale = std::stof(arg.substr(14));
    }
    if (!engine::SdlWindow::DisplayAvailable()) {
        std::puts("Render_bench: no display, nothing measured (run it under xvfb-run)");
        return 0;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Bed bed;
    if (!SetUp(bed)) return 1;
    g_bed = &bed;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bed = nullptr;
    StopSession(bed);
    return 0;
}
