/*
 * Moves the game from one screen state to another within a single call. The new state is recorded
 * first, then the old windows close, and only then do the new ones open, so nothing opened here is
 * closed by the same switch.
 */
#include "game/boot/GameStateMgr.h"

#include "engine/core/Log.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/LoadingWindow.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/MainWindow.h"
#include "game/ui/hud/TopDataWindow.h"
#include "game/ui/windows/PlainWindows.h"

void GameStateMgr::SwitchState(GameState state) {
    // Reported, then performed again in full.
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    // Both fields change before any window closes or opens, so code run by those calls already
    // reads the new state. Repeating the current state leaves preState equal to curState.
    preState = curState;
    curState = state;
    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kGameStateCount; ++group)
        windows.CloseGroupWindow(group);
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            windows.OpenWindow<LoadingWindow>();
            break;
        case GameState::Main:
            windows.OpenWindow<MainWindow>();
            windows.OpenWindow<TopDataWindow>();
            BattleMgr::Instance().StartBattle();
            break;
        case GameState::Battle:
            windows.OpenWindow<BattleWindow>();
            break;
        case GameState::GameOver:
            windows.OpenWindow<GameOverWindow>();
            break;
        default:
            engine::Log::Error("Undefined:" + EnumName(state));
            break;
    }
}
