#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

class GameObject;

// Opacity and input settings for an object and everything below it. Groups combine down the tree: alpha
// multiplies, and interactable / blocksRaycasts hold only when every group above says so, up to and
// including a group that ignores its parents.
class CanvasGroup final : public UiBehaviour {
public:
    UiPart part() const override { return UiPart::Group; }

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) {
        m_blocksRaycasts = value;
        UiVersion::Bump();
    }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) {
        m_ignoreParentGroups = value;
        UiVersion::Bump();
    }

    // The combined settings of the enabled groups on `object` and its ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Folds in one group (an object's, walking down the tree).
        void Apply(const CanvasGroup& group);
    };
    static State Resolve(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
