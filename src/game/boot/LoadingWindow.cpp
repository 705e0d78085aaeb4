/*
 * Drives the loading screen by a clock that Update advances with each frame's delta time. Once the
 * clock reaches limitTime and Launch reports init, Update switches the game to its main state.
 * OnPreOpen rewinds the clock and both flags, so the window can be opened again. A RefreshJson
 * message moves the clock to cut the wait short, while LoadingProgress messages are received and
 * ignored.
 */
#include "game/boot/LoadingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"

void LoadingWindow::InitCtrl() {
    m_progress = Util::GetChildControl<engine::Image>(this, "Root/Progress/Fill");
}

void LoadingWindow::OnPreOpen() {
    curTime = 0.0f;
    complete = false;
    outTime = false;
}

void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack::Of<&LoadingWindow::OnLoadingProgress>(this));
    Send::RegisterMsg(SendType::RefreshJson, BroadcastCallBack::Of<&LoadingWindow::RefreshJson>(this));
}

// The handlers are built anew here, yet they match the registered ones because equality compares
// target and method.
void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress,
                        BroadcastCallBack::Of<&LoadingWindow::OnLoadingProgress>(this));
    Send::UnregisterMsg(SendType::RefreshJson, BroadcastCallBack::Of<&LoadingWindow::RefreshJson>(this));
}

void LoadingWindow::Update() {
    curTime += engine::Time::deltaTime();
    // Only a feel of progress: the gate below decides when loading ends.
    if (m_progress != nullptr) m_progress->SetFillAmount(curTime / limitTime);
    if (curTime < limitTime) return;
    if (!Launch::Instance().init) return;
    // The clock stays past the limit after the switch, so without this flag a further Update would
    // switch state again.
    if (complete) return;
    engine::Log::Info("LoadingComplete");
    complete = true;
    outTime = true;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void LoadingWindow::OnLoadingProgress(const MsgArgs& /*objs*/) {}

void LoadingWindow::RefreshJson(const MsgArgs& /*objs*/) {
    engine::Log::Info("LoadingTime :" + NumberFormat::General(curTime));
    if (curTime < 1.0f) {
        // Leaves one second on screen in total: at 0.4 s with a limit of 3 the clock jumps to 2.4,
        // and the remaining 0.6 s completes the second.
        curTime = limitTime - (1.0f - curTime);
    } else {
        curTime = limitTime;
    }
}
