#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class BaseWindow;

// The back key (Escape on a desktop, the phone's back button): closes the topmost window that has a close
// control, the way its close button would (a window that refuses its close button, like a turning wheel,
// refuses the key too); on the bare main screen it opens the settings. Tips and the main screen's own
// windows let the key pass to what lies beneath; any other window without a close control keeps it.
class BackKeyCtrl : public engine::Component {
public:
    static constexpr std::string_view kKey = "escape";
    static constexpr std::string_view kCloseButtonName = "btnClose";

    void Update() override;

    // What the key does now; true when it closed or opened a window (or pressed a close control).
    static bool OnBack();
    // The open windows as the player sees them stacked, topmost first: later canvases lie above earlier
    // ones, and on one canvas the later opening is on top.
    static std::vector<BaseWindow*> OpenTopFirst();
};
