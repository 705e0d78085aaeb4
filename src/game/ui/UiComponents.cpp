/*
 * Fills the component registry with the interface classes, pairing each type with the string that
 * templates use for it. The strings are lookup keys: changing one without the templates breaks the
 * link. A new interface behaviour that templates should carry needs its header included above and
 * an entry here.
 */
#include "game/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/BackKeyCtrl.h"
#include "game/ui/CEOUpgradeWindow.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/KeyHelpWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/NewProductWindow.h"
#include "game/ui/NewWorldWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/OpenWindowButton.h"
#include "game/ui/PlainWindows.h"
#include "game/ui/RateWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopGroupView.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignInOpener.h"
#include "game/ui/SignWindow.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/StatsChart.h"
#include "game/ui/StatsWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

void RegisterUiWindows(engine::ComponentRegistry& registry) {
    // The Load function passed as second argument goes with types that read their fields from the
    // template; OpenWindowButton below has one too.
    registry.Register<WindowInfo>("WindowInfo", &WindowInfo::Load);
    UIRootTwoD::Register(registry);
    // Windows are also opened by class name, as in OpenWindow("FlyRewardWindow"), so a window's
    // key here should stay equal to its class name.
    registry.Register<MainWindow>("MainWindow");
    registry.Register<TopDataWindow>("TopDataWindow");
    registry.Register<BattleWindow>("BattleWindow");
    registry.Register<GameOverWindow>("GameOverWindow");
    registry.Register<PauseWindow>("PauseWindow");
    registry.Register<MsgTipWindow>("MsgTipWindow");
    registry.Register<CEOWindow>("CEOWindow");
    registry.Register<CEOUpgradeWindow>("CEOUpgradeWindow");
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
    registry.Register<OpenWindowButton>("OpenWindowButton", &OpenWindowButton::Load);
    registry.Register<BackKeyCtrl>("BackKeyCtrl");
    // Not a window but a plain component: its work happens in Update, so it runs only where a
    // template places it on an object.
    registry.Register<SignInOpener>("SignInOpener");
}
