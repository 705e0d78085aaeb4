/*
 * Runs coroutines as routines driven by the frame. Start moves the coroutine handle into a runner
 * entry and resumes it up to its first wait; a suspending co_await notes in that entry what it
 * waits for, and Tick resumes entries whose wait is over. A resumed routine may start, stop or end
 * others, so entries are looked up by id again after it ran. Ended entries are only marked done
 * until Compact drops them.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Absorbs float error in summed frame times, so a 1.0 s wait at 0.1 s frames ends on the tenth frame.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

bool RoutineHandle::IsRunning() const {
    return IsValid() && m_runner->IsRunning(m_id);
}

Routine::Routine(Routine&& other) noexcept
    : m_handle(other.m_handle), m_address(other.m_address), m_owned(other.m_owned) {
    // The source loses handle and ownership, as two owners would destroy the same coroutine frame
    // twice.
    other.m_handle = {};
    other.m_owned = false;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle && m_owned) m_handle.destroy();
        m_handle = other.m_handle;
        m_address = other.m_address;
        m_owned = other.m_owned;
        other.m_handle = {};
        other.m_owned = false;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle && m_owned) m_handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Game code raises no exceptions; one that escapes a routine ends that routine.
    Log::Error("routine ended by an exception");
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) noexcept {
    return Awaiter{this, Awaiter::Kind::Frame};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
    return Awaiter{this, Awaiter::Kind::Seconds, w.seconds};
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle h) noexcept {
    return Awaiter{this, Awaiter::Kind::Other, 0.0f, h};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    const RoutineRunner::Entry* self = runner ? runner->Find(id) : nullptr;
    // The child starts at once and under the same owner, so StopOwner reaches both. If it ends
    // without suspending, await_ready sees that and the parent goes on directly.
    RoutineHandle h = runner ? runner->Start(child, {}, self ? self->owner : nullptr) : RoutineHandle{};
    return Awaiter{this, Awaiter::Kind::Other, 0.0f, h};
}

bool Routine::Awaiter::await_ready() const noexcept {
    // Waiting for an ended routine or an empty handle does not suspend at all, while a wait of 0
    // seconds does.
    return kind == Kind::Other && !other.IsRunning();
}

void Routine::Awaiter::await_suspend(Handle) const noexcept {
    RoutineRunner::Entry* e = self->runner ? self->runner->Find(self->id) : nullptr;
    if (!e) return;
    e->waitKind = kind;
    e->suspendedTick = static_cast<uint64_t>(Time::frameCount());
    e->until = Time::time() + static_cast<double>(seconds);
    e->waitingFor = kind == Kind::Other ? other.id() : 0;
}

// Keeps entries alive while a public call is running; ended entries are dropped when the outermost call
// returns.
struct RoutineRunner::DepthGuard {
    RoutineRunner& runner;
    explicit DepthGuard(RoutineRunner& r) : runner(r) { ++runner.m_depth; }
    ~DepthGuard() {
        if (--runner.m_depth == 0) runner.Compact();
    }
};

RoutineRunner::~RoutineRunner() {
    for (auto& e : m_entries) {
        // Destroys the frame without resuming it: the destructors of its locals run, but routines
        // waiting for it do not continue.
        if (e->handle) e->handle.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Routine&& routine, std::string_view name, const void* owner) {
    return Start(routine, name, owner);
}

RoutineHandle RoutineRunner::Start(Routine& routine, std::string_view name, const void* owner) {
    if (!routine) {
        Log::Error("routine is null");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->handle = routine.Release();
    entry->name = std::string(name);
    entry->owner = owner;
    // Must be set before the first resume, because the awaiters use runner and id to find their
    // entry.
    entry->handle.promise().runner = this;
    entry->handle.promise().id = entry->id;
    const uint64_t id = entry->id;
    m_entries.push_back(std::move(entry));

    // The raised depth keeps nested calls from compacting m_entries while the routine runs.
    ++m_depth;
    Resume(*m_entries.back());
    --m_depth;
    if (m_depth == 0) Compact();
    return RoutineHandle(this, id);
}

RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) {
    for (auto& e : m_entries) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) const {
    for (const auto& e : m_entries) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

bool RoutineRunner::IsRunning(uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->done;
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->done; }));
}

void RoutineRunner::Resume(Entry& e) {
    const uint64_t id = e.id;
    e.running = true;
    e.handle.resume();
    // Resuming may have appended entries; look the entry up again rather than trusting the reference.
    Entry* self = Find(id);
    if (!self) return;
    // Cleared before StopEntry below, which would otherwise only postpone the stop again.
    self->running = false;
    if (self->handle.done()) {
        Finish(id);
    } else if (self->stopRequested) {
        StopEntry(*self);
    }
}

void RoutineRunner::Finish(uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->done) return;
    // Set first, since destroying the frame runs destructors and the waiters resume after it, and
    // both must see this routine as ended.
    e->done = true;
    if (e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
    // Whoever waits for this routine continues at once, in the same frame.
    std::vector<uint64_t> waiters;
    for (const auto& other : m_entries) {
        if (!other->done && !other->running && other->waitKind == Routine::Awaiter::Kind::Other &&
            other->waitingFor == id) {
            waiters.push_back(other->id);
        }
    }
    for (uint64_t w : waiters) {
        Entry* we = Find(w);
        // A waiter resumed earlier in this loop may have stopped this one or let it move on, so it
        // is checked again.
        if (we && !we->done && !we->running && we->waitingFor == id) {
            we->waitingFor = 0;
            Resume(*we);
        }
    }
}

void RoutineRunner::StopEntry(Entry& e) {
    if (e.done) return;
    if (e.running) {
        // It is stopping itself (or an ancestor of this call): end it once it suspends.
        e.stopRequested = true;
        return;
    }
    // A stopped routine counts as ended for those waiting on it.
    Finish(e.id);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    DepthGuard guard(*this);
    // The id of a handle from another runner could match an unrelated entry here.
    if (handle.runner() != this) return;
    if (Entry* e = Find(handle.id())) StopEntry(*e);
}

void RoutineRunner::Stop(const Routine& routine) {
    DepthGuard guard(*this);
    if (!routine.address()) return;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        // Ended entries are passed over: their frame is gone, and a newer one may have the same
        // address.
        if (!e.done && e.handle && e.handle.address() == routine.address()) {
            StopEntry(e);
            return;
        }
    }
}

template <class Pred>
void RoutineRunner::StopWhere(Pred pred) {
    DepthGuard guard(*this);
    // Ids first: stopping resumes waiters, which may start or stop routines.
    std::vector<uint64_t> ids;
    for (const auto& e : m_entries) {
        if (!e->done && pred(*e)) ids.push_back(e->id);
    }
    // Routines started by resumed waiters are not in the list, so they keep running even after
    // StopAll.
    for (uint64_t id : ids) {
        if (Entry* e = Find(id)) StopEntry(*e);
    }
}

void RoutineRunner::Stop(std::string_view name) {
    StopWhere([&](const Entry& e) { return e.name == name; });
}

void RoutineRunner::StopOwner(const void* owner) {
    StopWhere([&](const Entry& e) { return e.owner == owner; });
}

void RoutineRunner::StopAll() {
    StopWhere([](const Entry&) { return true; });
}

void RoutineRunner::Tick() {
    ++m_tick;
    const uint64_t frame = static_cast<uint64_t>(Time::frameCount());
    const double now = Time::time();
    // Taking the ids first leaves routines started during this tick out of it. A routine must not
    // call Tick itself, as that would rebuild the list being walked.
    m_tickIds.clear();
    for (const auto& e : m_entries) {
        if (!e->done) m_tickIds.push_back(e->id);
    }
    ++m_depth;
    for (uint64_t id : m_tickIds) {
        Entry* e = Find(id);
        // A routine that suspended in frame 7 resumes here in frame 8 at the earliest, even if it
        // was started or woken earlier in frame 7.
        if (!e || e->done || e->running || e->suspendedTick >= frame) continue;
        switch (e->waitKind) {
            case Routine::Awaiter::Kind::Frame:
                Resume(*e);
                break;
            case Routine::Awaiter::Kind::Seconds:
                if (now + kWaitEpsilon >= e->until) Resume(*e);
                break;
            case Routine::Awaiter::Kind::Other:
                if (!IsRunning(e->waitingFor)) {
                    e->waitingFor = 0;
                    Resume(*e);
                }
                break;
        }
    }
    --m_depth;
    if (m_depth == 0) Compact();
}

// May run only at depth 0, as calls further up still hold Entry pointers or walk m_entries.
void RoutineRunner::Compact() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->done; }),
                    m_entries.end());
}

}  // namespace engine
