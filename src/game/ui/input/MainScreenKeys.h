#pragma once

#include <array>
#include <string>
#include <string_view>

// The main screen's keys: each presses a main-screen control as a click would (and only while it shows and
// takes clicks), moves the camera, or upgrades the floor in view. The help overlay lists them.
namespace MainScreenKeys {

struct Binding {
    std::string_view key;    // an input key name
    std::string_view label;  // the key as the help overlay writes it
    std::string_view path;   // a control under the main window, or "" for the actions below
    std::string_view what;   // what it does, for the help overlay
};

inline constexpr std::array<Binding, 18> kBindings{{
    {"c", "C", "Root/BG/BtnCollect", "Collect the pool"},
    {"s", "S", "Root/BG/BtnShop", "Shop"},
    {"m", "M", "Root/BG/BtnTask", "Missions"},
    {"o", "O", "Root/LeftPanel/CEO/Ceo00/BtnCeo", "CEOs"},
    {"w", "W", "Root/BtnSpin", "Spin wheel"},
    {"left", "Left", "Root/btnPre", "Previous factory"},
    {"right", "Right", "Root/btnNext", "Next factory"},
    {"u", "U", "", "Upgrade the floor in view"},
    {"up", "Up", "", "Camera up a floor"},
    {"down", "Down", "", "Camera down a floor"},
    {"pageup", "Page Up", "", "Camera to the top"},
    {"pagedown", "Page Down", "", "Camera to the ground"},
    {"f", "F", "", "Call the flying reward"},
    {"r", "R", "Root/FlyReward/Button", "Take the flying reward"},
    {"i", "I", "", "Statistics"},
    {"g", "G", "Root/btnSetting", "Settings"},
    {"slash", "? / F1", "", "This help"},
    {"escape", "Esc", "", "Back, close a window"},
}};

// Handles this frame's keys on the bare main screen; true when one did something.
bool Handle();
// The help overlay's two columns, a line per binding and the window keys after them: the keys (`keys`) or
// what they do.
std::string HelpColumn(bool keys);

}  // namespace MainScreenKeys
