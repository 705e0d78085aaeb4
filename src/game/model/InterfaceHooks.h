#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/TextFormat.h"

// The few places where the economy must reach a window or the platform: the offline earnings window, the
// rating window, the message tip and the platform's store-rating dialog. The interface layer installs its
// handlers at start-up; the model never includes a window header. A hook without a handler records the call
// (and logs it), so tools and tests can see what the model asked for and nothing is lost silently.
class InterfaceHooks {
public:
    struct Handlers {
        std::function<void(int64_t offTime)> openOfflineWindow;
        std::function<void()> openRateWindow;
        std::function<void(const std::string& text)> showTip;  // already formatted
        std::function<void()> showStoreRating;
    };

    enum class Kind { OfflineWindow, RateWindow, Tip, StoreRating };
    // A call made while its hook had no handler.
    struct Call {
        Kind kind = Kind::Tip;
        int64_t offTime = 0;  // OfflineWindow only
        std::string text;     // Tip only: the formatted text
    };

    // Replaces every handler; a handler left empty records its calls again.
    static void Install(Handlers handlers);
    // The installed handlers, for a layer that sets only its own.
    static Handlers& Installed();
    static void Reset();  // no handlers, no recorded calls

    static void OpenOfflineWindow(int64_t offTime);
    static void OpenRateWindow();
    // `format` with "{0}"-style placeholders filled from `args`; a text without placeholders is shown as is.
    static void ShowTip(std::string_view format, std::initializer_list<FormatArg> args = {});
    static void ShowStoreRating();

    // The calls without a handler, oldest first (the latest thousand).
    static const std::vector<Call>& Recorded();
    static int Count(Kind kind);
    static void ClearRecorded();
};
