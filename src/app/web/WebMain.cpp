// The browser build's entry: the page (index.html and its script) has mounted the save's storage and
// fetched a script when the address asked for one, and passes both through the environment.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/web/WebGame.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<app::WebGame> g_game;

EM_JS(void, PageStartFailed, (const char* message), {
    if (Module.stackworksEnded) Module.stackworksEnded(1, UTF8ToString(message));
});

// What the frames cost, for the page (and the browser tests) to read: the mean time of the frame's work
// over the last 120 frames and the wasm heap in use then.
EM_JS(void, PageFrameFigures, (double ms, double heapBytes), {
    Module.stackworksFrameMs = ms;
    Module.stackworksHeapInUse = Module.stackworksHeapInUse || [];
    Module.stackworksHeapInUse.push(heapBytes);
});

void Frame() {
    static double spent = 0.0;
    static int frames = 0;
    const double start = emscripten_get_now();
    if (g_game && !g_game->Frame()) {
        g_game.reset();
        emscripten_cancel_main_loop();
    }
    spent += emscripten_get_now() - start;
    if (++frames == 120) {
        PageFrameFigures(spent / frames, static_cast<double>(mallinfo().uordblks));
        spent = 0.0;
        frames = 0;
    }
}

}  // namespace

int main() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    app::WebGame::Options options;
    if (const char* script = std::getenv("STACKWORKS_SCRIPT"); script && *script) options.scriptPath = script;
    if (const char* dt = std::getenv("STACKWORKS_DT"); dt && *dt) {
        const float value = std::strtof(dt, nullptr);
        if (value > 0.0f && value <= 1.0f) options.dt = value;
    }
    std::string error;
    g_game = app::WebGame::Start(options, error);
    if (!g_game) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        PageStartFailed(error.c_str());
        return 1;
    }
    // One game frame per displayed frame; main returns and the browser keeps calling.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
