/*
 * Turns factory and floor table rows into template names, and gathers the resource paths of all of
 * them. The list is built with the same floor naming function that is offered to callers, so the
 * two cannot drift apart.
 */
#include "game/scene/SceneTemplates.h"

#include <algorithm>
#include <string_view>

#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"

namespace {

constexpr std::string_view kFallbackFactory = "Factory_1_1";

// A linear search that keeps first-seen order; many floors share one room template.
void AddOnce(std::vector<std::string>& paths, std::string path) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
}

}  // namespace

std::string FactoryTemplateName(int factoryID) {
    const RefMap* map = RefMap::cacheMap.Find(factoryID);
    return map ? map->MapName : std::string(kFallbackFactory);
}

// Product type 2 with ProductID 5 gives "Floor_2_1", and with ProductID 6 "Floor_2_2".
std::string FloorTemplateName(const RefFloor& floor) {
    return "Floor_" + std::to_string(static_cast<int>(floor.ProductType)) + "_" +
           (floor.ProductID < 6 ? "1" : "2");
}

std::vector<std::string> NeededSceneTemplates() {
    std::vector<std::string> paths;
    for (const auto& [id, map] : RefMap::cacheMap)
        AddOnce(paths, "Prefab/Factory/" + map->MapName);
    for (const auto& [id, floor] : RefFloor::cacheMap)
        AddOnce(paths, "Prefab/Floor/" + FloorTemplateName(*floor));
    return paths;
}
