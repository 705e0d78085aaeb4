/*
 * Builds the controller's tables and looks elements up by name. The adders only append, so an
 * index they return keeps meaning the same element, and states, conditions and transitions refer
 * to each other by these indices. A lookup scans from the front, so the first of two equal names
 * wins; the adders accept duplicates.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::AddParameter(std::string name, ParameterType type, bool defaultValue) {
    // A trigger's default is stored as false even when the caller passes true.
    m_parameters.push_back(
        AnimatorParameter{std::move(name), type, type == ParameterType::Bool && defaultValue});
    return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddClip(AnimationClip clip) {
    m_clips.push_back(std::move(clip));
    return static_cast<int>(m_clips.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
    m_states.push_back(std::move(state));
    return static_cast<int>(m_states.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    m_transitions.push_back(std::move(transition));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i].name() == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(m_states.size())) return nullptr;
    const int clip = m_states[static_cast<size_t>(state)].clip;
    // The pointer leads into m_clips, so a later AddClip may leave it dangling.
    return clip >= 0 && clip < static_cast<int>(m_clips.size()) ? &m_clips[static_cast<size_t>(clip)]
                                                                : nullptr;
}

}  // namespace engine
