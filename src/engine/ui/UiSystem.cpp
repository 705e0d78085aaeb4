/*
 * Registers one shared system with a scene and forwards each frame step to the layout update,
 * ignoring both time values.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/UiLayout.h"

namespace engine {

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

void UiSystem::Install(Scene& scene) {
    scene.AddSystem(&Instance(), kSystemOrder);
}

void UiSystem::Step(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    UiLayout::Update();
}

}  // namespace engine
