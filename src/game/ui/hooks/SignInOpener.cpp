#include "game/ui/hooks/SignInOpener.h"

#include <string>

#include "engine/core/Time.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/SaveKeys.h"
#include "game/model/SignMgr.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/windows/SignWindow.h"

namespace {

int LocalDay() {
    const int64_t seconds = TimeMgr::Instance().GetLocalSeconds();
    return static_cast<int>(seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400);
}

}  // namespace

bool SignInOpener::MainScreenBare() {
    WindowMgr& manager = WindowMgr::Instance();
    bool main = false;
    for (const std::string& name : manager.openList) {
        if (name == "MainWindow") {
            main = true;
            continue;
        }
        if (name == "TopDataWindow") continue;
        BaseWindow* window = manager.GetWindow(name);
        if (window != nullptr && window->windowInfo().windowType == WindowType::Tips) continue;
        return false;
    }
    return main;
}

bool SignInOpener::TryOpen() {
    const int today = LocalDay();
    if (LocalSave::ReadInt(SaveKeys::SignAutoOpenDay, SaveKeys::SignAutoOpenDay.pattern) == today)
        return false;
    if (!SignMgr::Instance().HasCanSign()) return false;
    LocalSave::SetInt(SaveKeys::SignAutoOpenDay.pattern, today);
    WindowMgr::Instance().OpenWindow<SignWindow>();
    return true;
}

void SignInOpener::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!MainScreenBare()) {
        m_bare = 0.0f;
        return;
    }
    m_bare += dt;
    m_sinceCheck += dt;
    if (m_bare < kBareTime || m_sinceCheck < kCheckInterval) return;
    m_sinceCheck = 0.0f;
    // A new player's first session belongs to the factory: a player who comes to the main screen with
    // nothing producing yet finds the calendar on the main screen, and the window opens by itself from
    // the next start on.
    if (!m_lookedAtStart) {
        m_lookedAtStart = true;
        m_armed = FactoryMgr::Instance().secondIncome > 0.0;
    }
    if (!m_armed) return;
    TryOpen();
}
