#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// Tells when the pointer comes over its object's rectangle: a finger sliding onto it, a press landing on it,
// or a mouse moving onto it. It is no raycast target, so it never takes a tap from what lies under it, and an
// object that moves under a pointer that stands still is not entered.
class PointerEnterArea : public Component {
public:
    std::function<void()> onEnter;

    // The pointer was pressed at, or moved to, `screen` (interface pixels): every enabled area it has just
    // come over hears of it, once until the pointer has left it again.
    static void PointerAt(const glm::vec2& screen);

    void OnEnable() override;
    void OnDisable() override;
    ~PointerEnterArea() override;

private:
    bool m_inside = false;
};

}  // namespace engine
