#pragma once

namespace engine {

class ComponentRegistry;

// "Animator", with the fields
//   "controller": an inline controller object (AnimatorController::FromJson) or the logical path of one,
//                 found through Animator::SetControllerLoader;
//   "speed": float (1), "unscaledTime": bool (false).
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
