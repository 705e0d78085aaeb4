/*
 * Ties the behaviour names written in templates to the C++ classes that carry them out. It has to
 * run before a template naming one of these behaviours is instantiated, because WindowMgr takes a
 * window from the BaseWindow component it finds on the root of the fresh object. Entries with a
 * loader also copy template fields into the new component.
 */
#include "game/ui/core/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/core/UIRootTwoD.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/hooks/OpenWindowButton.h"
#include "game/ui/hooks/SignInOpener.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/hud/TopDataWindow.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/views/ShopGroupView.h"
#include "game/ui/views/StatsChart.h"
#include "game/ui/windows/CEOUpgradeWindow.h"
#include "game/ui/windows/CEOWindow.h"
#include "game/ui/windows/FlyRewardWindow.h"
#include "game/ui/windows/KeyHelpWindow.h"
#include "game/ui/windows/MissionWindow.h"
#include "game/ui/windows/MsgTipWindow.h"
#include "game/ui/windows/NewProductWindow.h"
#include "game/ui/windows/NewWorldWindow.h"
#include "game/ui/windows/OfflineWindow.h"
#include "game/ui/windows/PlainWindows.h"
#include "game/ui/windows/RateWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShopWindow.h"
#include "game/ui/windows/SignWindow.h"
#include "game/ui/windows/SpinWindow.h"
#include "game/ui/windows/StatsWindow.h"

void RegisterUiWindows(engine::ComponentRegistry& registry) {
    // Load fills the settings that WindowMgr reads later: the type picks the canvas, the group
    // decides what closes on opening.
    registry.Register<WindowInfo>("WindowInfo", &WindowInfo::Load);
    UIRootTwoD::Register(registry);
    registry.Register<MainWindow>("MainWindow");
    registry.Register<TopDataWindow>("TopDataWindow");
    registry.Register<BattleWindow>("BattleWindow");
    registry.Register<GameOverWindow>("GameOverWindow");
    registry.Register<PauseWindow>("PauseWindow");
    registry.Register<MsgTipWindow>("MsgTipWindow");
    registry.Register<CEOWindow>("CEOWindow");
    registry.Register<CEOUpgradeWindow>("CEOUpgradeWindow");
    // One word runs through the whole chain: asked for OfflineWindow, the manager loads the
    // template of that name, and OfflineWindow::Instance() casts the behaviour found there to its
    // own class. A template carrying another window class makes that cast fail, so rename class,
    // key and template together.
    registry.Register<OfflineWindow>("OfflineWindow");
    registry.Register<FlyRewardWindow>("FlyRewardWindow");
    registry.Register<NewProductWindow>("NewProductWindow");
    registry.Register<NewWorldWindow>("NewWorldWindow");
    registry.Register<RateWindow>("RateWindow");
    registry.Register<MissionWindow>("MissionWindow");
    registry.Register<ShopWindow>("ShopWindow");
    registry.Register<TimeWarpGroup>("TimeWarpGroup");
    registry.Register<BoostGroup>("BoostGroup");
    registry.Register<SpinWindow>("SpinWindow");
    registry.Register<SignWindow>("SignWindow");
    registry.Register<SettingWindow>("SettingWindow");
    registry.Register<StatsWindow>("StatsWindow");
    registry.Register<StatsChart>("StatsChart");
    registry.Register<KeyHelpWindow>("KeyHelpWindow");
    // The loader copies the field "window"; without it the name stays empty and a tap does
    // nothing.
    registry.Register<OpenWindowButton>("OpenWindowButton", &OpenWindowButton::Load);
    registry.Register<BackKeyCtrl>("BackKeyCtrl");
    registry.Register<SignInOpener>("SignInOpener");
}
