#pragma once

#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// Brings interface layout up to date: every active object under every enabled root canvas gets its
// rectangle and local position from its RectTransform, content size fitters size their objects, and grid
// layouts place their children. The interface frame system (UiSystem) runs it once per frame after the
// tweens; hit-testing and drawing do the same work on the way, so they never see stale rectangles. A canvas
// whose tree has not changed since it was last laid out (see UiHitCache) is left alone.
class UiLayout {
public:
    static void Update();
    static void Update(Canvas& canvas);
    // One object's step inside its parent's rectangle: its rectangle, then its fitter and grid.
    static Rect LayOutNode(RectTransform* rect, const Rect& parentRect);
    // The fitter and grid part of the step, for an object whose rectangle is already set.
    static Rect FinishNode(RectTransform& rect, Rect own);
    // A canvas's own step.
    static Rect LayOutCanvas(Canvas& canvas);
};

}  // namespace engine
