/*
 * Measures how long the renderer takes on an enlarged showcase scene and prints the averages. It
 * asserts nothing about speed, so the numbers are for reading. A first loop times whole frames,
 * and a second times the four stages of a frame separately, after warm-up frames have been drawn.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <time.h>
#include <chrono>
#include <cstdio>
#include "engine/ui/UiDrawList.h"
#include "unit/engine/render/gl/GlTestContext.h"
#include "unit/engine/render/gl/ShowcaseScene.h"
namespace engine::testing {
namespace {
// CPU time of the calling thread, which excludes time spent blocked and work on other threads.
// Only differences between two calls mean anything.
double ThreadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
TEST_F(GlRendererTest, TimingScratch) {
    const char* s = std::getenv("MSAA");
    GlRendererOptions o;
    // Without the MSAA variable 4 samples are used; text that is not a number gives 0.
    o.msaaSamples = s ? atoi(s) : 4;
    MakeRenderer(720, 1280, o);
    Scene scene;
    BuildShowcase(scene, 6);
    GameObject* root = scene.Find("UIRoot");
    // Adds 80 boxes with labels in 10 columns and 8 rows.
    for (int i = 0; i < 80; ++i) {
        UiImage(*root, "X", {-300.0f + (i % 10) * 60, -500.0f + (i / 10) * 40}, {50, 30}, "Atlas/Test/bar",
                HexColor(0xFFFFFF, 0.5f));
        UiText(*root, "T", {-300.0f + (i % 10) * 60, -500.0f + (i / 10) * 40}, {50, 30},
               std::to_string(i * 37), 20, HexColor(0x1F2A44));
    }
    std::vector<MeshRenderer*> m;
    scene.FindObjectsOfType(m);
    std::vector<UiDrawItem> items;
    UiDrawList::Collect(items);
    std::printf("meshes %zu items %zu\n", m.size(), items.size());
    // Warm-up frames keep first-use work such as uploads out of the averages, and glFinish drains
    // what they queued.
    for (int i = 0; i < 5; ++i)
        DrawFrame(scene);
    glFinish();
    double cpu = 0, wall = 0, total = 0, collect = 0;
    const int n = 30;
    for (int i = 0; i < n; ++i) {
        // From a to b is submission alone; from a to c also includes waiting for the GPU.
        auto a = std::chrono::steady_clock::now();
        double c0 = ThreadMs();
        DrawFrame(scene);
        double c1 = ThreadMs();
        auto b = std::chrono::steady_clock::now();
        glFinish();
        auto c = std::chrono::steady_clock::now();
        cpu += c1 - c0;
        wall += std::chrono::duration<double, std::milli>(b - a).count();
        total += std::chrono::duration<double, std::milli>(c - a).count();
        double d0 = ThreadMs();
        UiDrawList::Collect(items);
        collect += ThreadMs() - d0;
    }
    std::printf(
        "msaa %d: thread cpu %.2f ms, submit wall %.2f ms, with finish %.2f ms, collect %.2f ms; draws %d "
        "meshes %d casters %d\n",
        o.msaaSamples, cpu / n, wall / n, total / n, collect / n, renderer->stats().drawCalls,
        renderer->stats().meshes, renderer->stats().shadowCasters);
    double t[4] = {0, 0, 0, 0}, th[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        // The stages must run in this order to form a frame.
        for (int k = 0; k < 4; ++k) {
            auto a = std::chrono::steady_clock::now();
            double c0 = ThreadMs();
            if (k == 0) renderer->BeginFrame();
            if (k == 1) renderer->DrawScene(scene);
            if (k == 2) renderer->DrawInterface(scene);
            if (k == 3) renderer->EndFrame();
            // CPU time is read before glFinish and wall time after it. Finishing after every stage
            // prevents overlap, so the stages can add up to more than a whole frame.
            th[k] += ThreadMs() - c0;
            glFinish();
            t[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
        }
    }
    std::printf(
        "begin %.2f/%.2f scene %.2f/%.2f ui %.2f/%.2f end %.2f/%.2f (thread cpu / wall incl finish)\n",
        th[0] / n, t[0] / n, th[1] / n, t[1] / n, th[2] / n, t[2] / n, th[3] / n, t[3] / n);
    Shoot("timing");
}
}  // namespace
}  // namespace engine::testing
