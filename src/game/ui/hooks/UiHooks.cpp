/*
 * Connects the model's interface requests to real windows and disconnects them again. The offline
 * window is fetched through Instance() because it needs the elapsed time, while the rate window
 * opens by class alone.
 */
#include "game/ui/hooks/UiHooks.h"

#include "game/model/InterfaceHooks.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/windows/MsgTipWindow.h"
#include "game/ui/windows/OfflineWindow.h"
#include "game/ui/windows/RateWindow.h"

void InstallUiHooks() {
    InterfaceHooks::Handlers& handlers = InterfaceHooks::Installed();
    handlers.openOfflineWindow = [](int64_t offTime) {
        if (OfflineWindow* window = OfflineWindow::Instance()) window->OpenWindow(offTime);
    };
    handlers.openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };
    // The text comes formatted already: shown as it is, braces and all.
    handlers.showTip = [](const std::string& text) { MsgTipWindow::ShowTip("{0}", {text}); };
}

// Empties the same slots InstallUiHooks fills; a handler added there needs its line here too.
void RemoveUiHooks() {
    InterfaceHooks::Handlers& handlers = InterfaceHooks::Installed();
    handlers.openOfflineWindow = nullptr;
    handlers.openRateWindow = nullptr;
    handlers.showTip = nullptr;
}
