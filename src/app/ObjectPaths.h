#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Visits every object of the scene, parents before children, in sibling order.
void ForEachObject(engine::Scene& scene, const std::function<void(engine::GameObject&)>& visit);

// The object at a full path from a scene root ("UIRoot/NormalCanvas/Win_MainWindow/Root/BG/BtnCollect"), or
// else the one object whose path ends with it ("Win_MainWindow/Root/BG/BtnCollect"). nullptr with `error` set
// when there is none or more than one.
engine::GameObject* FindObjectByPath(engine::Scene& scene, std::string_view path, std::string& error);

}  // namespace app
