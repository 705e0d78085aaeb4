/*
 * Works out what a tap at a control's centre would hit and, when that is not the control, which
 * obstacle to name. FindClickTarget returns at the first check that fails, so the reason names one
 * cause even when several apply. The state checks walk up the parents and need no screen position;
 * the later ones share one screen point. ClippingMask is asked only after the raycast has missed
 * the control, to explain the miss.
 */
#include "engine/ui/ClickTarget.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

// Null when the object has no RectTransform, so callers test the result before reading a part.
const UiParts* PartsOf(const GameObject& object) {
    const RectTransform* rt = RectTransform::Of(object);
    return rt ? &rt->parts() : nullptr;
}

// Starts at the object itself. An inactive or disabled button is passed over, and a working one
// further up is found instead.
Button* NearestButton(const GameObject* object) {
    for (; object; object = object->parent()) {
        const UiParts* parts = PartsOf(*object);
        if (parts && parts->button && parts->button->isActiveAndEnabled()) return parts->button;
    }
    return nullptr;
}

bool InsideOf(const GameObject* object, const GameObject& control) {
    return object && (object == &control || object->IsDescendantOf(control));
}

// What, above the control, keeps a tap from it before any hit-test: an empty string when nothing does.
std::string Obstacle(const GameObject& control) {
    // Each kind of obstacle gets its own walk to the root, so an inactive ancestor is reported
    // before a zero scale, however far up it sits.
    for (const GameObject* o = &control; o; o = o->parent()) {
        if (!o->activeSelf()) return fmt::format("hidden: {} is inactive", o->Path());
    }
    for (const GameObject* o = &control; o; o = o->parent()) {
        const glm::vec3& s = o->transform().localScale();
        if (s.x == 0.0f || s.y == 0.0f) return fmt::format("hidden: {} is scaled to zero", o->Path());
    }
    bool blocks = true;
    for (const GameObject* o = &control; o; o = o->parent()) {
        const UiParts* parts = PartsOf(*o);
        const CanvasGroup* group = parts ? parts->group : nullptr;
        if (!group || !group->enabled()) continue;
        if (group->alpha() <= 0.0f) return fmt::format("hidden: group {} has alpha 0", o->Path());
        // A group's own setting is tested before its ignoreParentGroups clears the flag. The alpha
        // test above does not depend on the flag and goes on up to the root.
        if (blocks && !group->blocksRaycasts())
            return fmt::format("not reachable: group {} blocks no raycasts", o->Path());
        if (group->ignoreParentGroups()) blocks = false;  // groups above it no longer matter for taps
    }
    return {};
}

// The mask above the control whose rectangle leaves out the point, or nullptr.
const GameObject* ClippingMask(const GameObject& control, const glm::vec2& screen) {
    for (const GameObject* o = &control; o; o = o->parent()) {
        const UiParts* parts = PartsOf(*o);
        if (!parts || !parts->mask || !parts->mask->enabled()) continue;
        glm::vec2 local;
        const RectTransform* rt = RectTransform::Of(*o);
        // A point that cannot be converted counts as clipped. The RectTransform exists here, since
        // PartsOf found parts on the same object.
        if (!UiSpace::ScreenToLocalPoint(*o, screen, local) || !rt->rect().Contains(local)) return o;
    }
    return nullptr;
}

}  // namespace

std::optional<glm::vec2> ScreenCenter(const GameObject& control) {
    const RectTransform* rt = RectTransform::Of(control);
    // The centre is in local space; an object without a RectTransform uses its local origin.
    const glm::vec2 centre = rt ? rt->rect().center() : glm::vec2(0.0f);
    glm::vec2 screen;
    if (!UiSpace::LocalToScreenPoint(control, {centre.x, centre.y, 0.0f}, screen)) return std::nullopt;
    return screen;
}

ClickCheck FindClickTarget(GameObject& control) {
    ClickCheck check;
    if (std::string why = Obstacle(control); !why.empty()) {
        check.reason = std::move(why);
        return check;
    }
    if (!UiSpace::RootCanvasOf(control)) {
        check.reason = fmt::format("not on a canvas: {}", control.Path());
        return check;
    }
    // Must run before ScreenCenter and the raycast, so both work from the same layout.
    UiLayout::Update();
    // May be null: a control without a button is then judged by the hit object alone.
    Button* wanted = NearestButton(&control);
    if (wanted && !wanted->IsInteractable()) {
        check.reason = fmt::format("not interactable: {}", wanted->gameObject().Path());
        return check;
    }
    const std::optional<glm::vec2> centre = ScreenCenter(control);
    if (!centre) {
        check.reason = fmt::format("not on screen: {} has no screen position", control.Path());
        return check;
    }
    // Stored before the bounds test, so an off-screen result still carries the point.
    check.screenPoint = *centre;
    const glm::vec2 p = *centre;
    if (p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(Screen::width()) ||
        p.y > static_cast<float>(Screen::height())) {
        check.reason = fmt::format("off screen: {} is at ({:.0f}, {:.0f})", control.Path(), p.x, p.y);
        return check;
    }
    UiHit hit;
    if (UiRaycast::Raycast(p, hit)) {
        check.hit = hit.object;
        check.button = NearestButton(hit.object);
    }
    // A hit on a label inside a button passes, as the climb from the label ends at that button. A
    // smaller button nested at the centre fails, because it would take the click.
    if (InsideOf(check.hit, control) && (!wanted || check.button == wanted)) {
        check.reachable = true;
        return check;
    }
    // The mask is asked first, since a clipped control often has another object under the point
    // that would otherwise be blamed.
    if (const GameObject* mask = ClippingMask(control, p)) {
        check.reason = fmt::format("clipped by mask {}", mask->Path());
    } else if (check.hit && control.IsDescendantOf(*check.hit)) {
        check.reason = fmt::format("no raycast target on {}: the tap reaches {} behind it", control.Path(),
                                   check.hit->Path());
    } else if (check.hit && !InsideOf(check.hit, control)) {
        check.reason = fmt::format("covered by {}", check.hit->Path());
    } else if (check.hit) {
        // The button is not null here: the climb from a hit inside the control finds the wanted
        // button at the latest.
        check.reason = fmt::format("taken by button {} inside it", check.button->gameObject().Path());
    } else {
        check.reason = fmt::format("no raycast target: nothing under {} takes taps", control.Path());
    }
    return check;
}

}  // namespace engine
