#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// What a screen point reaches on the interface: the topmost raycast target under it.
struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float distance = 0.0f;  // along the camera ray, for world-space canvases
};

// Hit-testing of screen points against the interface.
//
// Screen-space canvases are tried first, the highest sorting order first; world-space canvases only when no
// screen-space one was hit, the highest sorting order first and between equal orders the nearest. Inside a
// canvas the last-drawn target wins: later siblings over earlier ones, children over their parent. The first
// raycast target whose rectangle holds the point ends the search. Not reached: inactive objects (and all
// below them), disabled graphics, graphics with raycastTarget off, everything under a CanvasGroup with
// blocksRaycasts off, everything below a Mask or RectMask2D the point lies outside of, and everything scaled
// to zero. Reached as in a real engine: graphics of colour alpha 0, groups of alpha 0 (a fading window still
// takes taps; turn blocksRaycasts off to let them through) and groups that are not interactable (they stop
// the tap, their buttons just do not click).
//
// A canvas's tree is laid out and recorded flat (UiHitCache) when it changed since the last test, so a
// window opened this frame is hit where it will be drawn, and an unchanged interface is tested quickly.
class UiRaycast {
public:
    static bool Raycast(const glm::vec2& screen, UiHit& hit);
    static bool RaycastCanvas(Canvas& canvas, const glm::vec2& screen, UiHit& hit);
};

}  // namespace engine
