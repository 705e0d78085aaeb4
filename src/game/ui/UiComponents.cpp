#include "game/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/MainWindow.h"
#include "game/ui/PlainWindows.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

void RegisterUiWindows(engine::ComponentRegistry& registry) {
    registry.Register<WindowInfo>("WindowInfo", &WindowInfo::Load);
    UIRootTwoD::Register(registry);
    registry.Register<MainWindow>("MainWindow");
    registry.Register<TopDataWindow>("TopDataWindow");
    registry.Register<BattleWindow>("BattleWindow");
    registry.Register<GameOverWindow>("GameOverWindow");
    registry.Register<PauseWindow>("PauseWindow");
}
