/*
 * Routes the model's requests for windows and platform dialogs to installed callbacks, or into a
 * bounded list when there is no callback. Each request goes through Deliver first, and only a
 * false result leads on to the log and Record. Handlers and recorded calls share one static state,
 * so Reset clears both together.
 */
#include "game/model/InterfaceHooks.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace {

struct HookState {
    InterfaceHooks::Handlers handlers;
    std::vector<InterfaceHooks::Call> recorded;
};

HookState& State() {
    // Built on first use, so a hook may be called before anything is installed.
    static HookState state;
    return state;
}

// Enough for any test or tool to read back; a long run without windows keeps only the latest calls.
constexpr size_t kMaxRecorded = 1000;

void Record(InterfaceHooks::Call call) {
    auto& recorded = State().recorded;
    // Dropping the front keeps the list oldest first: call 1001 pushes out call 1.
    if (recorded.size() >= kMaxRecorded) recorded.erase(recorded.begin());
    recorded.push_back(std::move(call));
}

}  // namespace

void InterfaceHooks::Install(Handlers handlers) {
    State().handlers = std::move(handlers);
}

InterfaceHooks::Handlers& InterfaceHooks::Installed() {
    return State().handlers;
}

void InterfaceHooks::Reset() {
    State() = HookState{};
}

// Hands the call to its handler; false when there is none and the caller records it.
template <class F, class... A>
static bool Deliver(const std::function<F>& handler, A&&... args) {
    // Calling an empty std::function would throw, so an unset hook is reported to the caller
    // instead.
    if (!handler) return false;
    handler(std::forward<A>(args)...);
    return true;
}

void InterfaceHooks::OpenOfflineWindow(int64_t offTime) {
    if (Deliver(State().handlers.openOfflineWindow, offTime)) return;
    engine::Log::Info("offline window requested: {}", offTime);
    Record({Kind::OfflineWindow, offTime, {}});
}

void InterfaceHooks::OpenRateWindow() {
    if (Deliver(State().handlers.openRateWindow)) return;
    engine::Log::Info("rating window requested");
    Record({Kind::RateWindow, 0, {}});
}

void InterfaceHooks::ShowTip(std::string_view format, std::initializer_list<FormatArg> args) {
    // Formatted before delivery, so the handler, the log and the record all get the same text; the
    // move into the record comes last because the log still reads it.
    std::string text = TextFormat::Format(format, args);
    if (Deliver(State().handlers.showTip, text)) return;
    engine::Log::Info("tip: {}", text);
    Record({Kind::Tip, 0, std::move(text)});
}

void InterfaceHooks::ShowStoreRating() {
    if (Deliver(State().handlers.showStoreRating)) return;
    engine::Log::Info("store rating requested");
    Record({Kind::StoreRating, 0, {}});
}

const std::vector<InterfaceHooks::Call>& InterfaceHooks::Recorded() {
    return State().recorded;
}

int InterfaceHooks::Count(Kind kind) {
    const auto& calls = State().recorded;
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const Call& c) { return c.kind == kind; }));
}

void InterfaceHooks::ClearRecorded() {
    State().recorded.clear();
}
