#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every game behaviour that templates may name: the foundation's, the windows', the start-up
// behaviours ("Launch", "BattleCtrl", "LoadingWindow") and the publisher bundle ("VelkSDKBundleBehaviour").
void RegisterGameComponents(engine::ComponentRegistry& registry);
