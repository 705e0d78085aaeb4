#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The scene's sun: a directional light shining along its object's forward axis, plus the ambient light
// that reaches every surface. The first active, enabled light is the one drawn.
class Light : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
};

}  // namespace engine
