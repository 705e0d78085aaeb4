#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The dump's "scene": the factory view shown, slide and portal state, the camera, every shown floor with
// its overlay texts, worker and belt, the factory overlay's offer, finished products in flight and the pile.
// Null before the scene controller exists.
nlohmann::json SceneDumpJson();

// Appends the buttons that stand in the 3D scene (world-space overlays and world tap areas) to the dump's
// button list, window "scene", with the object paths a script clicks them by.
void AddSceneButtons(nlohmann::json& buttons);

}  // namespace app
