/*
 * Builds the spare scene inside a static initialiser, so the warning is logged once and each later
 * call returns the same scene.
 */
#include "game/foundation/SceneSingleton.h"

namespace scene_singleton_detail {

engine::Scene& FallbackScene() {
    static engine::Scene* scene = [] {
        engine::Log::Warning("no scene is loaded: scene singletons live in a scene of their own");
        engine::Scene* previous = engine::Scene::Active();
        auto* made = new engine::Scene();
        if (previous) previous->MakeActive();
        return made;
    }();
    return *scene;
}

}  // namespace scene_singleton_detail
