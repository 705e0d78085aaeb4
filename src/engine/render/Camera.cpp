/*
 * Computes a camera's matrices and converts points between world and screen, and keeps a shared
 * list of enabled cameras from which main() picks. OnEnable and OnDisable maintain that list, so
 * it must see them in pairs.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Holds plain pointers it does not own, in the order the cameras were enabled; among several main
// cameras the one enabled earliest wins.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->isMain() && camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

glm::mat4 Camera::viewMatrix() const {
    // The camera's placement without scale, inverted.
    const Transform& t = transform();
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), Screen::aspect(), m_near, m_far);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection, and dividing by w would fail. Points
    // behind the camera do get coordinates, but with a negative z, which callers should check.
    if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray's direction has unit length; scale so the point lies `z` along the forward axis.
    float along = glm::dot(ray.direction, transform().forward());
    // With the ray 60 degrees off the forward axis, `along` is 0.5, so a depth of 10 needs 20
    // units along the ray.
    if (along <= 0.0f) return ray.origin;
    return ray.origin + ray.direction * (screen.z / along);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    float x = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    float y = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    // A point on the plane one unit ahead, where tanHalf is half the visible height. On an
    // 800-pixel-wide screen, x = 600 becomes 0.5, halfway from the centre to the right edge.
    glm::vec3 local{x * tanHalf * Screen::aspect(), y * tanHalf, 1.0f};
    const Transform& t = transform();
    Ray ray;
    ray.origin = t.position();
    ray.direction = glm::normalize(t.rotation() * local);
    return ray;
}

}  // namespace engine
