#pragma once

#include <memory>

#include "game/ui/core/WindowEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One pooled dimming mask, lent to one open window at a time and never destroyed.
class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject& itemGO);

    // The mask's object; nullptr once it is gone (its scene was torn down).
    engine::GameObject* ItemGO() const { return *m_item; }
    UIMaskState State = UIMaskState::None;

    // Lends the mask to the window: same layer, under the window's canvas, directly beneath the window.
    void SetData(engine::Transform& winTR);
    // Back to the pool, hidden.
    void ClearData();

private:
    // Shared with a hidden component on the object that clears it when the object is freed.
    std::shared_ptr<engine::GameObject*> m_item;
};
