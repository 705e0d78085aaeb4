#include "app/ObjectPaths.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {
namespace {

void Visit(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    visit(object);
    for (size_t i = 0; i < object.childCount(); ++i)
        Visit(*object.GetChild(i), visit);
}

}  // namespace

void ForEachObject(engine::Scene& scene, const std::function<void(engine::GameObject&)>& visit) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        Visit(*scene.GetRoot(i), visit);
}

engine::GameObject* FindObjectByPath(engine::Scene& scene, std::string_view path, std::string& error) {
    if (engine::GameObject* exact = scene.Find(path)) return exact;
    const std::string suffix = "/" + std::string(path);
    std::vector<engine::GameObject*> matches;
    ForEachObject(scene, [&](engine::GameObject& object) {
        if (object.IsDestroyed()) return;
        const std::string full = object.Path();
        // A full path also matches itself: pooled objects carry "/" in their names, which a plain lookup
        // reads as a level.
        if (full == path || (full.size() > suffix.size() &&
                             full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0)) {
            matches.push_back(&object);
        }
    });
    if (matches.size() == 1) return matches.front();
    // Of several objects of one path (the views of other factories, pooled copies) the one shown wins.
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* match : matches) {
        if (match->activeInHierarchy()) shown.push_back(match);
    }
    if (shown.size() == 1) return shown.front();
    if (matches.empty()) {
        error = fmt::format("no object at \"{}\"", path);
    } else {
        error = fmt::format("\"{}\" names {} objects, first {} and {}", path, matches.size(),
                            matches[0]->Path(), matches[1]->Path());
    }
    return nullptr;
}

}  // namespace app
