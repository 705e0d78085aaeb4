#pragma once

#include "engine/core/Scene.h"

namespace engine {

// The interface's frame step: lays out every canvas after the frame's updates and tweens, so the renderer
// and the next frame's scripts see settled rectangles.
class UiSystem final : public FrameSystem {
public:
    // Frame-system order: after the tweens (100) and physics (200).
    static constexpr int kSystemOrder = 300;

    static UiSystem& Instance();
    // Makes the scene run the step once per frame.
    static void Install(Scene& scene);

    void Step(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace engine
