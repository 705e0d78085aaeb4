#pragma once

#include <string_view>

#include "engine/core/Component.h"

// Opens the sign-in window by itself once per local calendar day when a day can be claimed: as soon as the
// main screen has stood bare for a moment (after the loading screen and after the offline earnings window,
// never over another window), also when the game is left running into a new day. Not in the session of a
// player who reached the main screen with nothing producing yet (a new player).
class SignInOpener : public engine::Component {
public:
    // The local day number (days since 1970-01-01 of the local calendar) of the last opening by itself.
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
    bool m_lookedAtStart = false;  // whether the first bare main screen of this session was seen
    bool m_armed = false;          // whether this session opens the window by itself
};
