#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Canvas;
class GameObject;
class Transform;

// A ray in some object's own space; the direction need not have unit length.
struct LocalRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Conversions between screen pixels and the spaces of interface objects.
class UiSpace {
public:
    // The outermost enabled canvas at or above the object, or nullptr.
    static Canvas* RootCanvasOf(const GameObject& object);
    // The ray of a screen point in the canvas's own space, and how far along the world ray the canvas plane
    // lies (0 for screen-space canvases). False when a world-space canvas has no camera, or the ray misses
    // its plane or meets it behind the camera.
    static bool ScreenRay(const Canvas& canvas, const glm::vec2& screen, LocalRay& out, float& distance);
    // Takes a ray from the parent's space into the child's; false when the child is scaled to zero on an
    // axis.
    static bool IntoChild(const Transform& child, const LocalRay& in, LocalRay& out);
    // Where the ray meets the object's plane (z = 0); false when it runs along the plane.
    static bool PlanePoint(const LocalRay& ray, glm::vec2& out);
    // From the object's space to its canvas's space (the canvas's own Transform not included).
    static glm::mat4 MatrixToCanvas(const GameObject& object, const GameObject& canvasObject);

    // The point of the object's plane under a screen point, in the object's space.
    static bool ScreenToLocalPoint(const GameObject& object, const glm::vec2& screen, glm::vec2& out);
    // The screen point of a point in the object's space; false when it is not on a canvas, a world-space
    // canvas has no camera, or the point lies behind the camera.
    static bool LocalToScreenPoint(const GameObject& object, const glm::vec3& local, glm::vec2& out);
};

}  // namespace engine
