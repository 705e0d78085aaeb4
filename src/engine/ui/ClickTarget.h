#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class GameObject;

// Whether a tap at a control's centre would reach it, for scripts that click controls by path.
struct ClickCheck {
    bool reachable = false;
    glm::vec2 screenPoint{0.0f};  // the control's centre on screen, when it has one
    GameObject* hit = nullptr;    // what a tap there reaches, or nullptr
    Button* button = nullptr;     // the button that tap would click, or nullptr
    std::string reason;           // why not, when not reachable: "hidden: ...", "covered by ...", ...
};

// Checks, in order: the control is active in the hierarchy; it lies on an enabled canvas; no group above
// has alpha 0 and nothing above is scaled to zero ("hidden"); no group above blocks raycasts; its button
// (its own or the nearest above) is interactable; its centre is on screen; and a tap there reaches the
// control or something inside it, and that tap's button is the control's. A failure names what stopped it:
// "covered by <path>", "clipped by mask <path>", and so on.
ClickCheck FindClickTarget(GameObject& control);

// The centre of the control's rectangle in screen pixels; nullopt when it is not on a canvas, its canvas
// has no camera or the centre lies behind the camera.
std::optional<glm::vec2> ScreenCenter(const GameObject& control);

}  // namespace engine
