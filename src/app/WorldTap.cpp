/*
 * Turns a scene object into a tap position, testing the cheap conditions before projecting its
 * position through the main camera. Each refusal writes its own reason to why, which is left
 * untouched on success.
 */
#include "app/WorldTap.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/scene/RayButtonProxy.h"

namespace app {

std::optional<glm::vec2> WorldButtonScreenPoint(engine::GameObject& object, std::string& why) {
    if (!object.GetComponent<RayButtonProxy>()) {
        why = "not a world button";
        return std::nullopt;
    }
    if (!object.activeInHierarchy()) {
        why = fmt::format("hidden: {} is inactive", object.Path());
        return std::nullopt;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        why = "no camera draws the scene";
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object.transform().position());
    // A point behind the camera can still project inside the screen rectangle, so depth is tested
    // too. The edges themselves count as on screen.
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > engine::Screen::width() ||
        screen.y > engine::Screen::height()) {
        why = fmt::format("off screen at ({:.0f}, {:.0f})", screen.x, screen.y);
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

}  // namespace app
