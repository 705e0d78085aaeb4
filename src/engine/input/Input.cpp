/*
 * Turns a stream of input events into the pointer, wheel and key state of the current frame, held
 * in one shared State that the static Input methods read. Update clears the last frame's presses,
 * releases and wheel turns, polls the source, then applies queued events in order until one has to
 * wait. The rest stay queued, so a press and release from the same poll show up in two successive
 * frames. Nothing here locks, so updates and queries must not run concurrently.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace engine {
namespace {

struct State {
    NullInputSource nullSource;
    // Not owned: a source must outlive its use here, until SetSource or Reset replaces it.
    IInputSource* source = &nullSource;
    std::vector<InputEvent> pending;

    glm::vec2 position{0.0f};
    bool held = false;
    bool down = false;
    bool up = false;
    float wheel = 0.0f;  // this frame

    std::set<std::string, std::less<>> keysHeld;
    std::vector<std::string> keysDown;  // this frame
    std::vector<std::string> keysUp;    // this frame
    bool multiTouch = true;
};

State& Get() {
    static State state;
    return state;
}

std::string Lower(std::string_view name) {
    std::string lower(name);
    // Goes through unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool Contains(const std::vector<std::string>& keys, std::string_view name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

bool IsPointer(InputEvent::Type type) {
    return type == InputEvent::Type::PointerDown || type == InputEvent::Type::PointerMove ||
           type == InputEvent::Type::PointerUp;
}

// Applies one event unless it must wait for the next frame; false when it must wait.
bool Apply(State& state, InputEvent& event) {
    if (IsPointer(event.type)) {
        // After a press or release, even a move waits: the position must stay where the change happened.
        if (state.down || state.up) return false;
        state.position = event.position;
        // A second press while held moves the position but sets no new down flag; a release while
        // not held is treated likewise.
        if (event.type == InputEvent::Type::PointerDown && !state.held) {
            state.held = true;
            state.down = true;
        } else if (event.type == InputEvent::Type::PointerUp && state.held) {
            state.held = false;
            state.up = true;
        }
        return true;
    }
    if (event.type == InputEvent::Type::Wheel) {
        // Turns in one frame add up.
        state.wheel += event.lines;
        return true;
    }
    std::string key = Lower(event.key);
    // One change per key per frame: with A down, A up queued, the release waits, so GetKeyDown
    // answers in this frame and GetKeyUp in the next.
    if (Contains(state.keysDown, key) || Contains(state.keysUp, key)) return false;
    if (event.type == InputEvent::Type::KeyDown) {
        // A repeated KeyDown for a held key fails to insert and is consumed without a new press.
        if (state.keysHeld.insert(key).second) state.keysDown.push_back(std::move(key));
    } else if (state.keysHeld.erase(key) > 0) {
        state.keysUp.push_back(std::move(key));
    }
    return true;
}

}  // namespace

void Input::SetSource(IInputSource* source) {
    State& state = Get();
    state.source = source != nullptr ? source : &state.nullSource;
    // Queued events of the old source are dropped, but held keys and the pointer state carry over.
    state.pending.clear();
}

IInputSource& Input::source() {
    return *Get().source;
}

void Input::Update() {
    State& state = Get();
    state.down = false;
    state.up = false;
    state.keysDown.clear();
    state.keysUp.clear();
    state.wheel = 0.0f;
    state.source->Poll(state.pending);
    size_t used = 0;
    // Stops at the first refused event instead of skipping it, which keeps the order across
    // pointer and keys.
    while (used < state.pending.size() && Apply(state, state.pending[used]))
        ++used;
    state.pending.erase(state.pending.begin(), state.pending.begin() + static_cast<std::ptrdiff_t>(used));
}

bool Input::GetPointerDown() {
    return Get().down;
}
bool Input::GetPointer() {
    return Get().held;
}
bool Input::GetPointerUp() {
    return Get().up;
}
glm::vec2 Input::pointerPosition() {
    return Get().position;
}

float Input::wheel() {
    return Get().wheel;
}

bool Input::GetKeyDown(std::string_view name) {
    return Contains(Get().keysDown, Lower(name));
}
bool Input::GetKey(std::string_view name) {
    return Get().keysHeld.contains(Lower(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return Contains(Get().keysUp, Lower(name));
}

bool Input::multiTouchEnabled() {
    return Get().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Get().multiTouch = enabled;
}

bool Input::HasPendingEvents() {
    return !Get().pending.empty();
}

// Held keys and the pointer are let go without reporting a release.
void Input::Reset() {
    State& state = Get();
    state.source = &state.nullSource;
    state.pending.clear();
    state.position = glm::vec2(0.0f);
    state.held = state.down = state.up = false;
    state.wheel = 0.0f;
    state.keysHeld.clear();
    state.keysDown.clear();
    state.keysUp.clear();
    state.multiTouch = true;
}

}  // namespace engine
