/*
 * Connects the engine's parts before a scene loads: component types go into the registry, and
 * animators get a loader that reads controllers through Resources. The loader keeps its results in
 * a map that outlives the call, and the map shares ownership of the controllers behind the raw
 * pointers it returns.
 */
#include "engine/loop/EngineSetup.h"

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/motion/MotionComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterMotionComponents(registry);
    RegisterAnimComponents(registry);
    RegisterUiComponents(registry);
}

void SetUpEngineResources(const std::filesystem::path& assetRoot) {
    Resources::SetRoot(assetRoot);
    // Controllers are parsed once per path and kept for the run, misses included.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    // A new root may hold other files under the same paths. Pointers handed out earlier can end
    // here, so call this before animators hold any.
    controllers.clear();
    Animator::SetControllerLoader([](std::string_view path) -> const AnimatorController* {
        auto found = controllers.find(path);
        if (found != controllers.end()) return found->second.get();
        std::shared_ptr<const AnimatorController> controller;
        if (auto text = Resources::LoadText(path)) {
            // The false argument turns a syntax error into a discarded value instead of an
            // exception.
            nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
            if (document.is_discarded()) {
                Log::Error("{}: not JSON", path);
            } else {
                controller = AnimatorController::FromJson(document, std::string(path));
            }
        }
        // A failed load is stored as null, so asking again neither reads the file nor logs a
        // second time.
        return controllers.emplace(std::string(path), std::move(controller)).first->second.get();
    });
}

}  // namespace engine
