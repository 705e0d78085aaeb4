// The main screen in a 720 x 1280 window: frames per second, and where a frame's time goes on the main
// thread: the game's own work (input, updates, routines, tweens, physics, layout) and the renderer's calls
// (our drawing code and the GL driver's front end; Mesa's llvmpipe rasterises on threads of its own). A frame
// is finished with glFinish so its GPU work is inside its wall time. Without a display nothing is measured;
// run it under xvfb-run -a -s "-screen 0 1280x1440x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowedRun.h"
#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/IRenderer.h"
#include "game/boot/GameStateMgr.h"
#include "game/ui/AdOverlay.h"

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
        Timed([&] { m_inner.BeginFrame(); });
    }
    void DrawScene(const engine::Scene& scene) override {
        Timed([&] { m_inner.DrawScene(scene); });
    }
    void DrawInterface(const engine::Scene& scene) override {
        Timed([&] { m_inner.DrawInterface(scene); });
    }
    void EndFrame() override {
        Timed([&] { m_inner.EndFrame(); });
    }
    bool SaveScreenshot(const std::string& file) override { return m_inner.SaveScreenshot(file); }

    double seconds = 0.0;

private:
    template <class F>
    void Timed(F&& f) {
        const double start = ThreadCpuSeconds();
        f();
        seconds += ThreadCpuSeconds() - start;
    }

    engine::IRenderer& m_inner;
};

struct Bed {
    std::unique_ptr<app::WindowedRun> window;
    std::unique_ptr<TimingRenderer> timing;
    engine::MemoryKeyValueStore store;
    std::unique_ptr<app::GameSession> session;
};

Bed* g_bed = nullptr;

constexpr float kDt = 1.0f / 60.0f;

void BM_MainScreenFrame(benchmark::State& state) {
    app::GameSession& session = *g_bed->session;
    double gameCpu = 0.0;
    double renderCpu = 0.0;
    for (auto _ : state) {
        g_bed->timing->seconds = 0.0;
        const double start = ThreadCpuSeconds();
        session.Step(kDt);
        glFinish();
        const double total = ThreadCpuSeconds() - start;
        renderCpu += g_bed->timing->seconds;
        gameCpu += total - g_bed->timing->seconds;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_cpu_ms"] = gameCpu * 1e3 / frames;
    state.counters["render_cpu_ms"] = renderCpu * 1e3 / frames;
    state.counters["main_cpu_ms"] = (gameCpu + renderCpu) * 1e3 / frames;
}
BENCHMARK(BM_MainScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5);

// Opens the window and plays through loading into the main screen.
bool SetUp(Bed& bed) {
    // No sound server is needed to draw; analytics go to a scratch folder.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "stackworks-render-bench";
    ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
    app::CommandLine cl;
    cl.windowWidth = 720;
    cl.windowHeight = 1280;
    std::string error;
    bed.window = app::WindowedRun::Open(cl, error);
    if (!bed.window) {
        std::fprintf(stderr, "Render_bench: %s\n", error.c_str());
        return false;
    }
    bed.timing = std::make_unique<TimingRenderer>(bed.window->renderer());
    app::SessionOptions options;
    options.firstScene = "Scene/Main";
    options.renderer = bed.timing.get();
    bed.session = std::make_unique<app::GameSession>(bed.store, options);
    if (!bed.session->started()) return false;
    AdOverlay::Instance();
    bed.window->Attach(*bed.session);
    for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i)
        bed.session->Step(kDt);
    if (GameStateMgr::Instance().curState != GameState::Main) {
        std::fputs("Render_bench: the game never reached its main screen\n", stderr);
        return false;
    }
    // Let the opening animations settle.
    for (int i = 0; i < 120; ++i)
        bed.session->Step(kDt);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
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
    bed.session->Quit();
    bed.session.reset();
    return 0;
}
