#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an AnimatorController on its object and the object's children. It advances in LateUpdate, after
// every Update and routine of the frame, so a trigger set during the frame takes effect in the same frame;
// tweens, which run after LateUpdate, win over a clip on the same value. It runs on game time unless set to
// real time. Per step: time advances by frame time x speed x the state's speed, at most one transition
// fires (its triggers are consumed), then the state's clip poses the objects.
//
// Enabling (or activating the object) restarts the default state from its beginning; parameters keep their
// values until Rebind(). Names that the controller lacks log one warning per name and are otherwise ignored.
class Animator : public Component {
public:
    using ControllerLoader = std::function<const AnimatorController*(std::string_view path)>;
    // How a template's controller named by logical path is found (the resource system).
    static void SetControllerLoader(ControllerLoader loader);
    // Through the loader; nullptr without one or when it finds nothing.
    static const AnimatorController* LoadController(std::string_view path);

    // A shared controller (owned elsewhere, must outlive the animator), or one this animator keeps alive.
    // Either starts the default state with default parameters.
    void SetController(const AnimatorController* controller);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float speed() const { return m_speed; }
    // Negative speeds count as 0.
    void SetSpeed(float speed) { m_speed = speed < 0.0f ? 0.0f : speed; }
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // Switches to the state at once, from `normalizedTime` (0: its beginning), even when it already plays.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // The default state from its beginning, every parameter back to its default.
    void Rebind();

    // "" without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the state over its clip's length (a state without a clip counts 1 s); keeps growing past 1,
    // so 2.5 is halfway through the third loop.
    float normalizedTime() const;
    float stateTime() const { return m_time; }

    // One step of `deltaTime` seconds before speeds; LateUpdate calls it with the frame time.
    void Step(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Enter(int state, float normalizedTime);
    int PickTransition(float before, float after) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Sample();
    float StateLength(int state) const;
    // The parameter's index when it exists with that type; else one warning per name and -1.
    int Parameter(std::string_view name, ParameterType type) const;
    void WarnOnce(const std::string& key, std::string_view message) const;

    std::shared_ptr<const AnimatorController> m_owned;
    const AnimatorController* m_controller = nullptr;
    std::vector<bool> m_values;
    int m_state = -1;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    bool m_unscaledTime = false;
    EulerBase m_eulerBase;
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace engine
