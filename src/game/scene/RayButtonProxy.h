#pragma once

#include <functional>

#include "engine/core/Component.h"

// A button in the 3D world, on the layer "Ray": the camera's touch handling calls OnClick when a tap
// begins and ends over it.
class RayButtonProxy : public engine::Component {
public:
    static constexpr const char* kLayer = "Ray";

    std::function<void()> clickAction;

    void Awake() override;
    void OnClick();
};
