/*
 * Runs a state machine over animation clips and poses the object's tree once per frame. The
 * controller holds the states, transitions and parameter definitions and is only read; the
 * animator keeps the current state, its time in seconds and the parameter values. Callers set
 * parameters at any time, but transitions are tested only in the late update, which advances the
 * time, takes at most one transition and then samples the clip. Replacing the controller resets
 * values, state and stored base angles. A state of -1 means that nothing plays.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// One loader shared by the animators, created on first use so that it does not depend on the
// initialisation order of other statics.
Animator::ControllerLoader& Loader() {
    static Animator::ControllerLoader loader;
    return loader;
}

// Whether a transition's exit time is reached by a step from normalised time `before` to `after`.
bool ExitReached(float exitTime, float before, float after, bool loop) {
    if (after < exitTime) return false;
    // A state that does not loop stays past its exit time, so a condition that becomes true later
    // can still fire the transition.
    if (!loop || before < exitTime) return true;
    // A looping state reaches it again once per loop.
    return std::floor(after - exitTime) > std::floor(before - exitTime);
}

}  // namespace

void Animator::SetControllerLoader(ControllerLoader loader) {
    Loader() = std::move(loader);
}

const AnimatorController* Animator::LoadController(std::string_view path) {
    return Loader() ? Loader()(path) : nullptr;
}

// The caller keeps ownership and must keep the controller alive while it is set. Releasing the
// owned one is right here because the pointer to it is replaced before anything reads it.
void Animator::SetController(const AnimatorController* controller) {
    m_owned.reset();
    m_controller = controller;
    Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The plain pointer is what the other methods use; it has to be read before the shared one is
    // moved from.
    m_controller = controller.get();
    m_owned = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    m_values.clear();
    // The stored base angles belong to the old controller's animation, so the new one takes its
    // base from the rotation it finds.
    m_eulerBase.clear();
    m_state = -1;
    m_time = 0.0f;
    if (m_controller == nullptr) return;
    // Values are kept in the order of the controller's parameters, so a parameter index is valid
    // for both lists.
    for (const AnimatorParameter& p : m_controller->parameters())
        m_values.push_back(p.defaultValue);
    Enter(m_controller->defaultState(), 0.0f);
}

// Enabling again restarts at the default state, but parameter values survive, including triggers
// that are still set.
void Animator::OnEnable() {
    if (m_controller != nullptr) Enter(m_controller->defaultState(), 0.0f);
}

void Animator::LateUpdate() {
    Step(m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::WarnOnce(const std::string& key, std::string_view message) const {
    // Messages are limited by key, not by text. The prefixes "state:" and "path:" keep those keys
    // apart from plain parameter names, and the set is not cleared when the controller changes.
    if (!m_warned.insert(key).second) return;
    Log::Warning("Animator on '{}': {}", gameObject().Path(), message);
}

// Gives the index only if both name and type fit, else -1 after a warning. The setters then do
// nothing and the getters return false.
int Animator::Parameter(std::string_view name, ParameterType type) const {
    if (m_controller == nullptr) {
        WarnOnce("", "no controller");
        return -1;
    }
    const int index = m_controller->FindParameter(name);
    if (index < 0) {
        WarnOnce(std::string(name), fmt::format("unknown parameter '{}'", name));
        return -1;
    }
    if (m_controller->parameters()[static_cast<size_t>(index)].type != type) {
        WarnOnce(std::string(name), fmt::format("parameter '{}' is not a {}", name,
                                                type == ParameterType::Trigger ? "trigger" : "bool"));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = Parameter(name, ParameterType::Trigger);
    // Stays set until a transition that tests it fires or it is reset, so a trigger set too early
    // waits for its transition.
    if (index >= 0) m_values[static_cast<size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = Parameter(name, ParameterType::Trigger);
    if (index >= 0) m_values[static_cast<size_t>(index)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = Parameter(name, ParameterType::Trigger);
    return index >= 0 && m_values[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = Parameter(name, ParameterType::Bool);
    if (index >= 0) m_values[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Parameter(name, ParameterType::Bool);
    return index >= 0 && m_values[static_cast<size_t>(index)];
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (m_controller == nullptr) {
        WarnOnce("", "no controller");
        return;
    }
    const int index = m_controller->FindState(state);
    if (index < 0) {
        WarnOnce("state:" + std::string(state), fmt::format("unknown state '{}'", state));
        return;
    }
    // Only the state and time change here; the pose follows with the next step. Playing the
    // current state again restarts it.
    Enter(index, normalizedTime);
}

std::string_view Animator::currentStateName() const {
    if (m_controller == nullptr || m_state < 0) return {};
    return m_controller->states()[static_cast<size_t>(m_state)].name;
}

// States without a clip, or with one of length 0, count as one second long. That keeps the
// normalised time defined, so exit times work for them too.
float Animator::StateLength(int state) const {
    const AnimationClip* clip = m_controller ? m_controller->ClipOf(state) : nullptr;
    const float length = clip ? clip->length() : 0.0f;
    return length > 0.0f ? length : 1.0f;
}

float Animator::normalizedTime() const {
    if (m_controller == nullptr || m_state < 0) return 0.0f;
    // Not wrapped for looping states: 2.5 means halfway through the third loop. The exit test
    // needs this running count.
    return m_time / StateLength(m_state);
}

// Needs a controller, which the callers check. An index out of range stops the animator until a
// valid state is entered.
void Animator::Enter(int state, float normalizedTime) {
    if (state < 0 || state >= static_cast<int>(m_controller->states().size())) {
        m_state = -1;
        return;
    }
    m_state = state;
    // The time is kept in seconds, so 0.5 in a clip of 2 s starts at 1 s.
    m_time = std::max(normalizedTime, 0.0f) * StateLength(state);
}

// A transition without conditions holds at once, leaving only its exit time, if it has one, to
// delay it. An index outside the parameter list makes it fail.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const TransitionCondition& c : transition.conditions) {
        if (c.parameter < 0 || c.parameter >= static_cast<int>(m_values.size())) return false;
        if (m_values[static_cast<size_t>(c.parameter)] != c.value) return false;
    }
    return true;
}

// Returns the first match in list order, so the order in the controller is the priority within a
// pass.
int Animator::PickTransition(float before, float after) const {
    const auto& transitions = m_controller->transitions();
    const bool loop = m_controller->states()[static_cast<size_t>(m_state)].loop;
    // Any-state transitions first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            if (pass == 0 ? t.from != AnimatorTransition::kAnyState : t.from != m_state) continue;
            // Without this check an any-state transition whose conditions stay true would restart
            // its own target on each step.
            if (pass == 0 && t.to == m_state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitReached(t.exitTime, before, after, loop)) continue;
            if (ConditionsHold(t)) return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Step(float deltaTime) {
    if (m_controller == nullptr || m_state < 0) return;
    const AnimatorState& state = m_controller->states()[static_cast<size_t>(m_state)];
    // Has to be read before the time advances, as the exit test compares both ends of the step.
    const float before = normalizedTime();
    m_time += std::max(deltaTime, 0.0f) * m_speed * std::max(state.speed, 0.0f);
    const int fired = PickTransition(before, normalizedTime());
    if (fired >= 0) {
        const AnimatorTransition& t = m_controller->transitions()[static_cast<size_t>(fired)];
        // Only the triggers named by the fired transition are used up; others stay set for later
        // steps. Bool parameters keep their value. The indices are in range because the conditions
        // were checked when the transition was picked.
        for (const TransitionCondition& c : t.conditions) {
            if (m_controller->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
                m_values[static_cast<size_t>(c.parameter)] = false;
        }
        // The new state starts at 0 whatever time was left over in the step, and is sampled right
        // below, so its first pose shows in the same frame.
        Enter(t.to, 0.0f);
    }
    Sample();
}

void Animator::Sample() {
    const AnimationClip* clip = m_controller->ClipOf(m_state);
    // A state without a clip leaves the objects in the pose they have.
    if (clip == nullptr) return;
    const float length = clip->length();
    float time = 0.0f;
    if (length > 0.0f) {
        const bool loop = m_controller->states()[static_cast<size_t>(m_state)].loop;
        // At 5 s in a clip of 2 s, a looping state samples at 1 s and any other holds the end at 2
        // s.
        time = loop ? std::fmod(m_time, length) : std::min(m_time, length);
    }
    clip->Sample(gameObject(), time, m_eulerBase, [this](const std::string& path) {
        WarnOnce("path:" + path,
                 fmt::format("state '{}' animates a missing object '{}'", currentStateName(), path));
    });
}

}  // namespace engine
