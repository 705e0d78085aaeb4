/*
 * Follows one pointer from press to release and turns it into button clicks or scroll drags.
 * PointerDown raycasts and remembers the nearest button and scroll view; PointerMove and PointerUp
 * work from that memory and raycast again only to see whether the pointer is still over the same
 * button. Once a drag starts the button is dropped, so one gesture cannot both scroll and click.
 * The state is shared by the whole program, so only a single pointer can be followed at a time.
 */
#include "engine/ui/UiEvents.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// The two pointers are borrowed, not owned; the Forget overloads clear them when a control goes
// away.
struct Gesture {
    bool held = false;
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
};

Gesture& State() {
    static Gesture gesture;
    return gesture;
}

std::function<void(Button&)>& PressListener() {
    static std::function<void(Button&)> listener;
    return listener;
}

float& Threshold() {
    static float pixels = UiEvents::kDefaultDragThreshold;
    return pixels;
}

Button* ButtonAbove(const GameObject* object) {
    for (; object; object = object->parent()) {
        const RectTransform* rt = RectTransform::Of(*object);
        Button* button = rt ? rt->parts().button : nullptr;
        // A disabled button is passed over and the climb goes on, so an enabled one higher up can
        // still take the press.
        if (button && button->isActiveAndEnabled()) return button;
    }
    return nullptr;
}

ScrollRect* ScrollAbove(const GameObject* object) {
    for (; object; object = object->parent()) {
        const RectTransform* rt = RectTransform::Of(*object);
        ScrollRect* scroll = rt ? rt->parts().scroll : nullptr;
        if (scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

Button* ButtonAt(const glm::vec2& screen) {
    UiHit hit;
    return UiRaycast::Raycast(screen, hit) ? ButtonAbove(hit.object) : nullptr;
}

void EndPress(Gesture& g) {
    if (g.button) g.button->SetPressed(false);
    g.button = nullptr;
}

}  // namespace

bool UiEvents::PointerDown(const glm::vec2& screen) {
    Gesture& g = State();
    if (g.held) {
        // A press without a release: the old gesture ends without a click.
        EndPress(g);
        if (g.dragging && g.scroll) g.scroll->EndDrag();
    }
    g = Gesture{};
    g.held = true;
    g.pressPosition = screen;
    UiHit hit;
    if (!UiRaycast::Raycast(screen, hit)) return false;
    g.button = ButtonAbove(hit.object);
    g.scroll = ScrollAbove(hit.object);
    // A button that is not interactable stays remembered but is neither dipped nor announced; the
    // check is repeated on release.
    if (g.button && g.button->IsInteractable()) {
        g.button->SetPressed(true);
        if (PressListener()) PressListener()(*g.button);
    }
    return true;
}

void UiEvents::PointerMove(const glm::vec2& screen) {
    Gesture& g = State();
    if (!g.held) return;
    if (g.dragging) {
        if (g.scroll) g.scroll->Drag(screen);
        return;
    }
    // Strictly more than the threshold: from (0, 0) with 10 pixels, a move to (6, 8) is exactly 10
    // and stays a press, while (6, 9) starts the drag.
    if (g.scroll && glm::distance(screen, g.pressPosition) > Threshold()) {
        EndPress(g);
        g.dragging = true;
        g.scroll->BeginDrag(screen);
        return;
    }
    if (g.button) g.button->SetPressed(g.button->IsInteractable() && ButtonAt(screen) == g.button);
}

bool UiEvents::PointerUp(const glm::vec2& screen) {
    Gesture& g = State();
    if (!g.held) return false;
    // Copied and cleared before any control is called, so code run by Click or EndDrag finds no
    // press held.
    Gesture ended = g;
    g = Gesture{};
    if (ended.dragging) {
        if (ended.scroll) {
            ended.scroll->Drag(screen);
            ended.scroll->EndDrag();
        }
        return false;
    }
    Button* button = ended.button;
    if (!button) return false;
    button->SetPressed(false);
    if (ButtonAt(screen) != button || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

bool UiEvents::Wheel(const glm::vec2& screen, float lines) {
    UiHit hit;
    if (!UiRaycast::Raycast(screen, hit)) return false;
    ScrollRect* scroll = ScrollAbove(hit.object);
    // A view already following the pointer ignores the wheel.
    if (scroll == nullptr || scroll->dragging()) return false;
    scroll->Scroll(lines);
    return true;
}

bool UiEvents::Tap(const glm::vec2& screen) {
    PointerDown(screen);
    return PointerUp(screen);
}

bool UiEvents::IsPointerOverInterface(const glm::vec2& screen) {
    UiHit hit;
    return UiRaycast::Raycast(screen, hit);
}

bool UiEvents::pointerHeld() {
    return State().held;
}

bool UiEvents::dragging() {
    return State().dragging;
}

Button* UiEvents::pressedButton() {
    return State().button;
}

void UiEvents::SetPressListener(std::function<void(Button&)> listener) {
    PressListener() = std::move(listener);
}

float UiEvents::dragThreshold() {
    return Threshold();
}

void UiEvents::SetDragThreshold(float pixels) {
    // A negative threshold becomes 0, where the smallest move over a scroll view starts a drag.
    Threshold() = pixels < 0.0f ? 0.0f : pixels;
}

void UiEvents::Reset() {
    Gesture& g = State();
    EndPress(g);
    g = Gesture{};
    Threshold() = kDefaultDragThreshold;
}

void UiEvents::Forget(const Button& button) {
    Gesture& g = State();
    if (g.button == &button) g.button = nullptr;
}

void UiEvents::Forget(const ScrollRect& scroll) {
    Gesture& g = State();
    // The pointer still counts as held, but a release after a broken-off drag clicks nothing,
    // because the button was dropped when the drag began.
    if (g.scroll == &scroll) {
        g.scroll = nullptr;
        g.dragging = false;
    }
}

}  // namespace engine
