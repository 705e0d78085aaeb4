#pragma once

#include <string_view>

#include "engine/core/Component.h"

// Opens the sign-in window by itself once per local calendar day when a day can be claimed: as soon as the
// main screen has stood bare for a moment (after the loading screen and after the offline earnings window,
// never over another window), also when the game is left running into a new day.
class SignInOpener : public engine::Component {
public:
    // The local day number (days since 1970-01-01 of the local calendar) of the last opening by itself.
    static constexpr std::string_view SIGN_AUTO_OPEN_DAY_KEY = "SignAutoOpenDay";
    static constexpr float kBareTime = 0.5f;       // seconds the main screen stands bare first
    static constexpr float kCheckInterval = 1.0f;  // seconds between two looks at the calendar

    void Update() override;

    // True while the main screen is open with nothing over it but tips.
    static bool MainScreenBare();
    // Opens the window when it is due today; true when it did.
    static bool TryOpen();

private:
    float m_bare = 0.0f;
    float m_sinceCheck = kCheckInterval;
};
