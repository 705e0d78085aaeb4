/*
 * Combines nested group settings in two directions that must agree: Apply folds groups in from the
 * root down, Resolve climbs from one object up.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// Does not look at enabled(), so the caller has to skip disabled groups as Resolve does.
void CanvasGroup::State::Apply(const CanvasGroup& group) {
    if (group.ignoreParentGroups()) *this = State{};
    alpha *= group.alpha();
    interactable = interactable && group.interactable();
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts();
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    // Walking up, so the nearest group that ignores its parents ends the walk.
    State state;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const RectTransform* rt = RectTransform::Of(*o);
        const CanvasGroup* group = rt ? rt->parts().group : nullptr;
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        // Stops after folding the group in: its alpha 0.5 under a parent's 0.2 gives 0.5, not 0.1.
        if (group->ignoreParentGroups()) break;
    }
    return state;
}

}  // namespace engine
