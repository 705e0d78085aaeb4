#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class ParticleSystem;

// One thing for the renderer to draw on a canvas.
struct UiDrawItem {
    const Canvas* canvas = nullptr;
    const GameObject* object = nullptr;
    const Graphic* graphic = nullptr;           // an Image or a Text, or nullptr for particles
    const ParticleSystem* particles = nullptr;  // particles on an interface object, or nullptr
    glm::mat4 matrix{1.0f};  // object space to world space (screen pixels on screen canvases)
    Rect rect;               // the object's rectangle in its own space
    float alpha = 1.0f;      // the combined alpha of the groups above (times the colour's own)
    bool clipped = false;
    Rect clip;  // with `clipped`: what the masks above leave visible, in the canvas's own space
};

// The interface in drawing order: canvases bottom first (see Canvas), each tree parent before children and
// siblings in order. Inactive objects, disabled graphics, Masks hiding their graphic and anything in a group
// of alpha 0 are left out; the walk lays out what it passes.
class UiDrawList {
public:
    static void Collect(std::vector<UiDrawItem>& out);
    static void Collect(Canvas& canvas, std::vector<UiDrawItem>& out);
};

}  // namespace engine
