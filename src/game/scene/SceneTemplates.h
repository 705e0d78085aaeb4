#pragma once

#include <string>
#include <vector>

class RefFloor;

// The names of the scene templates a factory is built from, by table row; one place for the views that
// take them from the pool and for the start-up check that the game cannot do without them.

// "Factory_<world>_<n>": the factory's map name, or the first factory's for a factory without a map row.
std::string FactoryTemplateName(int factoryID);

// "Floor_<product type>_<1|2>": the room of a floor, by the product it makes.
std::string FloorTemplateName(const RefFloor& floor);

// Resource paths ("Prefab/Factory/...", "Prefab/Floor/...") of every factory and floor in the loaded
// tables, each once.
std::vector<std::string> NeededSceneTemplates();
