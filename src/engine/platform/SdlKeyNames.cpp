/*
 * Maps SDL keycodes to the lower-case names used for keys, and tells whether a string is such a
 * name. KeyName indexes two arrays for letters and digits and searches one table for the other
 * keys; IsKeyName tests single characters by range and searches the same table. A row added to
 * that table is therefore known to both functions.
 */
#include "engine/platform/SdlKeyNames.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::string_view, 26> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                       "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                       "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::array<std::string_view, 10> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Codes are unique here but names are not: SDLK_ESCAPE and SDLK_AC_BACK both read "escape", so a
// name does not always lead back to a single keycode.
constexpr std::pair<SDL_Keycode, std::string_view> kNamed[] = {
    {SDLK_SPACE, "space"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_AC_BACK, "escape"},
    {SDLK_RETURN, "return"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "pageup"},
    {SDLK_PAGEDOWN, "pagedown"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_MINUS, "minus"},
    {SDLK_EQUALS, "equals"},
    {SDLK_LEFTBRACKET, "leftbracket"},
    {SDLK_RIGHTBRACKET, "rightbracket"},
    {SDLK_SEMICOLON, "semicolon"},
    {SDLK_QUOTE, "quote"},
    {SDLK_COMMA, "comma"},
    {SDLK_PERIOD, "period"},
    {SDLK_SLASH, "slash"},
    {SDLK_BACKSLASH, "backslash"},
    {SDLK_BACKQUOTE, "backquote"},
    {SDLK_LSHIFT, "leftshift"},
    {SDLK_RSHIFT, "rightshift"},
    {SDLK_LCTRL, "leftctrl"},
    {SDLK_RCTRL, "rightctrl"},
    {SDLK_LALT, "leftalt"},
    {SDLK_RALT, "rightalt"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_F12, "f12"},
    {SDLK_KP_0, "keypad0"},
    {SDLK_KP_1, "keypad1"},
    {SDLK_KP_2, "keypad2"},
    {SDLK_KP_3, "keypad3"},
    {SDLK_KP_4, "keypad4"},
    {SDLK_KP_5, "keypad5"},
    {SDLK_KP_6, "keypad6"},
    {SDLK_KP_7, "keypad7"},
    {SDLK_KP_8, "keypad8"},
    {SDLK_KP_9, "keypad9"},
    {SDLK_KP_ENTER, "keypadenter"},
    {SDLK_KP_PLUS, "keypadplus"},
    {SDLK_KP_MINUS, "keypadminus"},
};

}  // namespace

std::string_view KeyName(SDL_Keycode key) {
    // SDL's keycodes for letters and digits are their (lower-case) characters.
    if (key >= SDLK_a && key <= SDLK_z) return kLetters[static_cast<size_t>(key - SDLK_a)];
    // The distance from SDLK_0 is the index: SDLK_7 gives 7 and so "7". Keypad digits have
    // keycodes outside this range and get their own names from the table.
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits[static_cast<size_t>(key - SDLK_0)];
    for (const auto& [code, name] : kNamed) {
        if (code == key) return name;
    }
    return {};
}

bool IsKeyName(std::string_view name) {
    // "A" fails this test because only lower case counts, and the table holds no one-character
    // names, so it ends as false. An empty string matches no row either, so the empty result of
    // KeyName is not itself a key name.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        return true;
    }
    for (const auto& [code, known] : kNamed) {
        if (known == name) return true;
    }
    return false;
}

}  // namespace engine
