#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class GameObject;
class ScrollRect;

// Pointer events for the interface, in screen pixels (origin bottom-left), fed by whoever reads the pointer.
//
// A press goes to the topmost raycast target under it (see UiRaycast) and from there to the nearest enabled
// Button and the nearest enabled ScrollRect at or above it. The press dips the button while the pointer stays
// over it. A release over the same button, still interactable, clicks it; a release anywhere else clicks
// nothing. Moving more than the drag threshold from the press point over a scroll view starts dragging it:
// the content follows the pointer and the press no longer clicks. A button or scroll view that goes away
// (disabled, deactivated, destroyed) while held simply drops out of the gesture.
class UiEvents {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;  // pixels

    // True when the press landed on the interface (so the scene should leave it alone).
    static bool PointerDown(const glm::vec2& screen);
    static void PointerMove(const glm::vec2& screen);
    // True when the release clicked a button.
    static bool PointerUp(const glm::vec2& screen);
    // A wheel turn over the screen point scrolls the nearest scroll view there; true when one took it.
    static bool Wheel(const glm::vec2& screen, float lines);
    // A press and release at one point; true when it clicked.
    static bool Tap(const glm::vec2& screen);

    // Whether a screen point lies on a raycast target of the interface.
    static bool IsPointerOverInterface(const glm::vec2& screen);
    static bool pointerHeld();
    static bool dragging();
    // The button the current press would click on release, or nullptr.
    static Button* pressedButton();

    // Called once for every press that lands on an interactable button, as it dips (the game's click
    // sound); nullptr for none. Kept across Reset.
    static void SetPressListener(std::function<void(Button&)> listener);

    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // Drops all gesture state (tests, scene changes).
    static void Reset();
    // Called by controls that go away.
    static void Forget(const Button& button);
    static void Forget(const ScrollRect& scroll);
};

}  // namespace engine
