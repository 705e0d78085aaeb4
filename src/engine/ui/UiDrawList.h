#pragma once

#include "engine/render/UiDraw.h"

namespace engine {

class Canvas;
class Scene;

// Fills the renderer's records (engine/render/UiDraw.h) from the interface widgets: images, texts and
// interface particles in drawing order, canvases bottom first (see Canvas), each tree parent before
// children and siblings in order; then the particles of the scene outside canvases. Inactive objects,
// disabled graphics, Masks hiding their graphic and anything in a group of alpha 0 are left out; the walk
// lays out what it passes.
class UiDrawList {
public:
    // Everything the scene's interface draws this frame, in place of what `out` held.
    static void Collect(const Scene& scene, UiDrawRecords& out);
    // One canvas and its records, appended.
    static void Collect(Canvas& canvas, UiDrawRecords& out);
};

}  // namespace engine
