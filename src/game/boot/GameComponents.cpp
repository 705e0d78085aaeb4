/*
 * Ties the names used in templates to component types, handing the foundation, scene and window
 * groups to their own functions and adding the start-up behaviours directly.
 */
#include "game/boot/GameComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ads/VelkSDKBundleBehaviour.h"
#include "game/boot/BattleCtrl.h"
#include "game/boot/Launch.h"
#include "game/boot/LoadingWindow.h"
#include "game/foundation/FoundationComponents.h"
#include "game/scene/SceneComponents.h"
#include "game/ui/core/UiComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterFoundationComponents(registry);
    RegisterSceneComponents(registry);
    RegisterUiWindows(registry);
    // The string is what templates must match, so renaming a class is harmless to them but
    // changing its string is not.
    registry.Register<Launch>("Launch");
    registry.Register<BattleCtrl>("BattleCtrl");
    registry.Register<LoadingWindow>("LoadingWindow");
    registry.Register<VelkGames::Bundles::Internal::VelkSDKBundleBehaviour>("VelkSDKBundleBehaviour");
}
