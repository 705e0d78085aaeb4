#pragma once

#include <filesystem>

namespace engine {

class ComponentRegistry;

// Registers every component type of the engine, so templates can name them.
void RegisterEngineComponents(ComponentRegistry& registry);

// Points the resource system at the asset folder and lets animators find their controllers there
// ("Anim/Worker" -> <root>/Anim/Worker.json, read as text).
void SetUpEngineResources(const std::filesystem::path& assetRoot);

}  // namespace engine
