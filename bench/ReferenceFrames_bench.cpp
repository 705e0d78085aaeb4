// The yardsticks the game's frame is measured against, in the same kind of window (720 x 1280, OpenGL 3.3
// core, vsync off): a frame that only clears and swaps, and one that draws 200 instanced, lit cubes over a
// cleared screen. Each reports frames per second, the main thread's and the whole process's processor time
// per frame (on a software rasteriser the process's includes its rasterising threads).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdio>
#include <vector>

namespace {

// Takes the clock as a parameter so one function reads both the calling thread's time and the
// whole process's. Only the difference between two readings of the same clock is of use.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Owns the SDL window and its GL context. Open can fail at any step and leaves whatever it made in
// the members, which the destructor releases, skipping those still null.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        // Attributes must be set before SDL_CreateWindow and SDL_GL_CreateContext, which read
        // them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                                  SDL_WINDOW_OPENGL);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
        // Applies to the current context, so it has to follow SDL_GL_CreateContext, which makes
        // the new one current. With vsync on, the frame rate would measure the display's refresh.
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Benchmark functions receive only a State, so main passes its window through this borrowed
// pointer, set before the benchmarks run.
Window* g_window = nullptr;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOffset;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = aNormal;
    gl_Position = uViewProjection * vec4(aPosition * 0.8 + aOffset, 1.0);
}
)";

// Brightness runs from 0.35, facing away from the light, to 1.0. A top face (0, 1, 0) has a dot
// product of about 0.81, giving 0.35 + 0.65 * 0.81, or about 0.88.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
out vec4 fragColor;
void main() {
    float light = 0.35 + 0.65 * max(dot(normalize(vNormal), normalize(vec3(0.3, 0.8, -0.5))), 0.0);
    fragColor = vec4(vec3(0.9, 0.5, 0.2) * light, 1.0);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A unit cube's 36 vertices, position and normal.
std::vector<float> CubeVertices() {
    std::vector<float> v;
    const int faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : faces) {
        const float nx = static_cast<float>(n[0]), ny = static_cast<float>(n[1]),
                    nz = static_cast<float>(n[2]);
        // Two axes across the face.
        const float ux = ny != 0 || nz != 0 ? 1.0f : 0.0f, uy = nx != 0 ? 1.0f : 0.0f, uz = 0.0f;
        // The second axis is the cross product of the normal and the first. For the face (1, 0, 0)
        // the first is (0, 1, 0) and this one (0, 0, 1), so corner (-1, -1) lands at (0.5, -0.5,
        // -0.5).
        const float wx = ny * uz - nz * uy, wy = nz * ux - nx * uz, wz = nx * uy - ny * ux;
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            v.insert(v.end(), {0.5f * (nx + c[0] * ux + c[1] * wx), 0.5f * (ny + c[0] * uy + c[1] * wy),
                               0.5f * (nz + c[0] * uz + c[1] * wz), nx, ny, nz});
        }
    }
    return v;
}

// The library may call this several times per benchmark while it settles the iteration count, so
// each call builds its GL objects before the loop and deletes them after it.
void Measure(benchmark::State& state, bool cubes) {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    if (cubes) {
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        // The vertex array records the attribute settings below, and each glVertexAttribPointer
        // captures the buffer bound at that moment. Keep each buffer's bind ahead of its own
        // attributes.
        glBindVertexArray(vao);
        const std::vector<float> cube = CubeVertices();
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        // 200 cubes in a 10 x 20 wall filling most of the view.
        std::vector<float> offsets;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                offsets.insert(offsets.end(),
                               {static_cast<float>(x) - 4.5f, static_cast<float>(y) - 9.5f, 0.0f});
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(offsets.size() * sizeof(float)), offsets.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        // Steps the offset once per instance. Without it the offset would change at every vertex
        // and pull the cubes apart.
        glVertexAttribDivisor(2, 1);
        glUseProgram(program);
        // Orthographic, a little turned so three faces show: x -6..6, y -10.7..10.7.
        const float c = 0.940f, s = 0.342f;
        // Column-major: each group of four is a column. A cube centred at (4.5, 9.5, 0) lands at
        // about (0.71, 0.79), inside the -1 to 1 clip range. Smaller z is nearer.
        const float m[16] = {c / 6.0f, -s * s / 10.7f, 0,     0, 0, c / 10.7f, 0, 0,
                             s / 6.0f, s * c / 10.7f,  0.05f, 0, 0, 0,         0, 1};
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, m);
        glEnable(GL_DEPTH_TEST);
    }
    // Read after the setup, so shader compiling and buffer uploads stay out of the per-frame
    // figures.
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.43f, 0.78f, 0.96f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cubes) glDrawArraysInstanced(GL_TRIANGLES, 0, 36, 200);
        SDL_GL_SwapWindow(g_window->window);
        // Waits for the GL work to complete, so a frame's drawing is counted in its own iteration
        // and before the final clock readings.
        glFinish();
    }
    const double frames = static_cast<double>(state.iterations());
    // A rate counter is divided by elapsed time, which UseRealTime makes wall time.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["main_cpu_ms"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * 1e3 / frames;
    state.counters["process_cpu_ms"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1e3 / frames;
    // Depth testing is context state that outlives this call, so it is switched off again for the
    // next run in the shared window.
    if (cubes) {
        glDisable(GL_DEPTH_TEST);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5);

void BM_TwoHundredCubesFrame(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_TwoHundredCubesFrame)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A missing display counts as nothing to do and exits with 0, while a window that fails to
    // open exits with 1.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        std::puts("ReferenceFrames_bench: no display, nothing measured (run it under xvfb-run)");
        return 0;
    }
    Window window;
    if (!window.Open()) {
        std::printf("ReferenceFrames_bench: no OpenGL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    g_window = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window = nullptr;
    return 0;
}
