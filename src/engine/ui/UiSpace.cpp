/*
 * Converts between screen pixels, canvas space and the local space of interface objects. Screen
 * points enter through ScreenRay, which yields a ray in canvas space. From there a ray goes down
 * one parent-child step with IntoChild, or straight to an object through the inverse of
 * MatrixToCanvas, and PlanePoint turns it into a 2D point on the object's z = 0 plane.
 * LocalToScreenPoint runs the opposite way, through the canvas's world matrix.
 */
#include "engine/ui/UiSpace.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* UiSpace::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const RectTransform* rt = RectTransform::Of(*o);
        // Each enabled canvas found higher up overwrites the last, so the outermost one remains
        // when the walk ends.
        if (rt && rt->parts().canvas && rt->parts().canvas->isActiveAndEnabled()) root = rt->parts().canvas;
    }
    return root;
}

bool UiSpace::ScreenRay(const Canvas& canvas, const glm::vec2& screen, LocalRay& out, float& distance) {
    if (canvas.renderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
        const float f = canvas.scaleFactor();
        const glm::vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
        // Canvas space has its origin at the screen centre and is measured in scaled units. On a
        // 1920 x 1080 screen with scale factor 2, pixel (1160, 740) becomes (100, 100).
        const glm::vec2 p = (screen - centre) / f;
        out = {{p.x, p.y, -1.0f}, {0.0f, 0.0f, 1.0f}};
        distance = 0.0f;
        return true;
    }
    const Camera* camera = canvas.eventCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::mat4 toCanvas = glm::inverse(canvas.CanvasToWorld());
    out.origin = glm::vec3(toCanvas * glm::vec4(ray.origin, 1.0f));
    // The w of 0 keeps the canvas's translation out of the direction; the origin above needs it
    // and uses 1.
    out.direction = glm::vec3(toCanvas * glm::vec4(ray.direction, 0.0f));
    // A ray almost parallel to the canvas would make the division below blow up.
    if (std::abs(out.direction.z) < 1e-12f) return false;
    // An affine map keeps the ray's parameter, so this is also the distance along the world ray.
    distance = -out.origin.z / out.direction.z;
    return distance > 0.0f && std::isfinite(distance);
}

// Undoes the child's translation, rotation and scale in that order, the reverse of how they are
// applied. With position x 10, scale 2 and no rotation, an origin x of 14 becomes 2. The direction
// skips the translation and is not normalised, so the ray parameter stays the same in every space.
bool UiSpace::IntoChild(const Transform& child, const LocalRay& in, LocalRay& out) {
    const glm::vec3& s = child.localScale();
    // Refused here because the divisions by s below would give infinities or NaN.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return false;
    const glm::quat& q = child.localRotation();
    if (q.w == 1.0f) {  // unrotated, as most interface objects are, and mostly unscaled too
        if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) {
            out.origin = in.origin - child.localPosition();
            out.direction = in.direction;
        } else {
            out.origin = (in.origin - child.localPosition()) / s;
            out.direction = in.direction / s;
        }
        return true;
    }
    // For a unit quaternion the conjugate is the inverse, and cheaper to compute.
    const glm::quat back = glm::conjugate(q);
    out.origin = (back * (in.origin - child.localPosition())) / s;
    out.direction = (back * in.direction) / s;
    return true;
}

bool UiSpace::PlanePoint(const LocalRay& ray, glm::vec2& out) {
    // A perpendicular ray hits at its own x and y, so the division can be skipped; overlay rays
    // start out this way.
    if (ray.direction.x == 0.0f && ray.direction.y == 0.0f && ray.direction.z != 0.0f) {  // straight on
        out = {ray.origin.x, ray.origin.y};
        return true;
    }
    if (std::abs(ray.direction.z) < 1e-12f) return false;
    // Solves origin.z + t * direction.z = 0: an origin z of -4 and a direction z of 2 give t = 2.
    const float t = -ray.origin.z / ray.direction.z;
    out = {ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y};
    return true;
}

glm::mat4 UiSpace::MatrixToCanvas(const GameObject& object, const GameObject& canvasObject) {
    glm::mat4 m(1.0f);
    for (const GameObject* o = &object; o && o != &canvasObject; o = o->parent()) {
        // Each parent is multiplied on the left, so the object's own matrix acts on a point first
        // and the topmost one last.
        m = o->transform().localMatrix() * m;
    }
    return m;
}

bool UiSpace::ScreenToLocalPoint(const GameObject& object, const glm::vec2& screen, glm::vec2& out) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return false;
    LocalRay ray;
    float distance = 0.0f;
    if (!ScreenRay(*canvas, screen, ray, distance)) return false;
    const glm::mat4 back = glm::inverse(MatrixToCanvas(object, canvas->gameObject()));
    const LocalRay local{glm::vec3(back * glm::vec4(ray.origin, 1.0f)),
                         glm::vec3(back * glm::vec4(ray.direction, 0.0f))};
    return PlanePoint(local, out);
}

bool UiSpace::LocalToScreenPoint(const GameObject& object, const glm::vec3& local, glm::vec2& out) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return false;
    const glm::mat4 toWorld = canvas->CanvasToWorld() * MatrixToCanvas(object, canvas->gameObject());
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    // An overlay canvas's world space is taken as screen pixels, so no camera is needed.
    if (canvas->renderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
        out = {world.x, world.y};
        return true;
    }
    const Camera* camera = canvas->eventCamera();
    if (!camera) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return false;
    out = {screen.x, screen.y};
    return true;
}

}  // namespace engine
