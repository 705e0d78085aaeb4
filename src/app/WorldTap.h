#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace app {

// Where a script taps a world button of the scene (an object with a RayButtonProxy): the screen point of
// its centre through the main camera. nullopt with `why` set when it is not a world button, is hidden or
// lies off screen.
std::optional<glm::vec2> WorldButtonScreenPoint(engine::GameObject& object, std::string& why);

}  // namespace app
