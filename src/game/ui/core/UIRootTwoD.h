#pragma once

#include "engine/core/Component.h"
#include "game/ui/core/WindowEnums.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine

// The root of the interface: the four layer canvases that host windows. There is one; a second root
// destroys itself in its creation step.
class UIRootTwoD : public engine::Component {
public:
    ~UIRootTwoD() override;

    // The root in charge, or nullptr before one has woken.
    static UIRootTwoD* Instance() { return s_instance && !s_instance->IsDestroyed() ? s_instance : nullptr; }

    engine::GameObject* normalCanvas = nullptr;
    engine::GameObject* modalCanvas = nullptr;
    engine::GameObject* tipCanvas = nullptr;
    engine::GameObject* systemCanvas = nullptr;

    void Awake() override;

    // The canvas of that type; nullptr for a value outside the four (or a canvas not wired).
    engine::GameObject* CanvasOf(WindowType winType) const;
    // Moves a window under the canvas of its type, keeping its local placement. A type outside the four
    // leaves it where it is.
    void SortWindow(engine::Transform& winTransform, WindowType winType) const;

    // "UIRootTwoD" with the fields normalCanvas, modalCanvas, tipCanvas and systemCanvas (object paths).
    static void Register(engine::ComponentRegistry& registry);

private:
    static inline UIRootTwoD* s_instance = nullptr;
};
