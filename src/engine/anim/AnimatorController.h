#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;  // bools only
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: a state that poses nothing
    float speed = 1.0f;
    bool loop = false;  // a state that does not loop holds its last pose
};

// A trigger is met while set; a bool while it has `value`.
struct TransitionCondition {
    int parameter = -1;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    // With an exit time the transition waits until the state's normalised time reaches it (for a looping
    // state: each time it passes it again).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // An any-state transition into the state already playing restarts it only when this is set.
    bool canTransitionToSelf = false;
};

// The shared, read-only description of an animation player: parameters, states with clips, the default
// state and the transitions between states. Any-state transitions are tried before the current state's own,
// each group in the order given.
class AnimatorController {
public:
    // The JSON form:
    // {
    //   "parameters": [{"name": "Create", "type": "trigger"}, {"name": "SpeedUp", "type": "bool",
    //                   "default": false}],
    //   "clips": {"work": {"length": 1.0,                          // optional: else the last key's time
    //             "curves": [{"path": "arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90]]},
    //                        {"path": "box", "property": "active", "keys": [[0, 0], [0.3, 1]]}]}},
    //   "states": [{"name": "Idle", "clip": "work", "speed": 1, "loop": true},
    //              {"name": "Pop", "clip": {... an inline clip ...}}],
    //   "defaultState": "Idle",                                     // optional: else the first state
    //   "transitions": [{"from": "Any", "to": "Pop", "conditions": [{"trigger": "Create"}]},
    //                   {"from": "Idle", "to": "Run", "conditions": [{"bool": "SpeedUp", "value": true}]},
    //                   {"from": "Pop", "to": "Idle", "exitTime": 1.0, "canTransitionToSelf": false}]
    // }
    // "from": "Any" is any state. Keys may also be {"time": t, "value": v}; "stepped": true holds each key.
    // Every mistake is logged as an error naming `where` and the element; any mistake gives nullptr.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string where);

    // Building in code. Adders return the new element's index.
    int AddParameter(std::string name, ParameterType type, bool defaultValue = false);
    int AddClip(AnimationClip clip);
    int AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(int index) { m_defaultState = index; }

    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimationClip>& clips() const { return m_clips; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorTransition>& transitions() const { return m_transitions; }
    int defaultState() const { return m_defaultState; }
    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    // Null for a state without a clip.
    const AnimationClip* ClipOf(int state) const;

private:
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    int m_defaultState = 0;
};

}  // namespace engine
