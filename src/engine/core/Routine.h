#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RoutineRunner;

// Awaitables a routine may yield.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};

// A started routine. Cheap to copy; stays valid (and reports not running) after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineRunner* runner, uint64_t id) : m_runner(runner), m_id(id) {}
    bool IsValid() const { return m_runner != nullptr && m_id != 0; }
    bool IsRunning() const;
    uint64_t id() const { return m_id; }
    RoutineRunner* runner() const { return m_runner; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    RoutineRunner* m_runner = nullptr;
    uint64_t m_id = 0;
};

// The return type of a routine: a C++20 coroutine that a RoutineRunner resumes once per frame.
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
// Inside a routine, `co_await NextFrame{}` resumes on the next frame, `co_await WaitForSeconds{s}` on the
// first frame on which s seconds of game time have passed, and `co_await handle` / `co_await OtherRoutine()`
// once that routine has ended (an unstarted routine is started on the same runner first).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True while this object holds a coroutine that has not been started yet.
    explicit operator bool() const { return m_handle && m_owned; }
    // Identity of the coroutine, also after it was handed to a runner (used to stop it by routine).
    const void* address() const { return m_address; }

    struct Awaiter;
    struct promise_type {
        RoutineRunner* runner = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter await_transform(NextFrame) noexcept;
        Awaiter await_transform(WaitForSeconds w) noexcept;
        Awaiter await_transform(RoutineHandle h) noexcept;
        Awaiter await_transform(Routine&& child) noexcept;
    };

    struct Awaiter {
        enum class Kind { Frame, Seconds, Other };
        promise_type* self;
        Kind kind;
        float seconds = 0.0f;
        RoutineHandle other{};
        bool await_ready() const noexcept;
        void await_suspend(Handle) const noexcept;
        void await_resume() const noexcept {}
    };

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : m_handle(h), m_address(h.address()), m_owned(true) {}
    // Hands the coroutine to a runner; this object keeps only its identity.
    Handle Release() {
        m_owned = false;
        return m_handle;
    }

    Handle m_handle{};
    const void* m_address = nullptr;
    bool m_owned = false;
};

// Runs routines. Tick() is called once per frame by the scene, after the components' updates.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts the routine: its first step runs inside this call. An empty routine logs "routine is null" and
    // returns an invalid handle. `name` lets it be stopped by name; `owner` groups routines (for example the
    // component that started them) so they can be stopped together.
    RoutineHandle Start(Routine&& routine, std::string_view name = {}, const void* owner = nullptr);
    RoutineHandle Start(Routine& routine, std::string_view name = {}, const void* owner = nullptr);

    void Stop(RoutineHandle handle);
    void Stop(const Routine& routine);
    void Stop(std::string_view name);
    void StopOwner(const void* owner);
    void StopAll();

    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;

    // Resumes every routine whose wait is over. Routines started during this call first run on the next tick.
    void Tick();

private:
    friend struct Routine::promise_type;
    friend struct Routine::Awaiter;

    struct DepthGuard;
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle{};
        std::string name;
        const void* owner = nullptr;
        Routine::Awaiter::Kind waitKind = Routine::Awaiter::Kind::Frame;
        double until = 0.0;
        uint64_t suspendedTick = 0;
        uint64_t waitingFor = 0;
        bool running = false;
        bool done = false;
        bool stopRequested = false;
    };

    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Resume(Entry& e);
    void Finish(uint64_t id);
    void StopEntry(Entry& e);
    template <class Pred>
    void StopWhere(Pred pred);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<uint64_t> m_tickIds;
    uint64_t m_nextId = 1;
    uint64_t m_tick = 0;
    int m_depth = 0;
};

}  // namespace engine
