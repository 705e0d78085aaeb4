/*
 * Translates a browser key event into the game's key name. The physical code is tried first, by
 * pattern for letters, digits, keypad digits and function keys, then by table. The typed key is
 * consulted only when the code is empty, so the two can never disagree about one event.
 */
#include "engine/platform/web/WebKeyNames.h"

#include <utility>

namespace engine {
namespace {

// Exact matches for codes that the patterns in WebKeyName do not cover. NumpadEnter can sit here
// because the keypad pattern accepts only a single digit after "Numpad".
constexpr std::pair<std::string_view, std::string_view> kByCode[] = {
    {"Space", "space"},
    {"Escape", "escape"},
    {"Enter", "return"},
    {"Backspace", "backspace"},
    {"Tab", "tab"},
    {"Delete", "delete"},
    {"Insert", "insert"},
    {"Home", "home"},
    {"End", "end"},
    {"PageUp", "pageup"},
    {"PageDown", "pagedown"},
    {"ArrowUp", "up"},
    {"ArrowDown", "down"},
    {"ArrowLeft", "left"},
    {"ArrowRight", "right"},
    {"Minus", "minus"},
    {"Equal", "equals"},
    {"BracketLeft", "leftbracket"},
    {"BracketRight", "rightbracket"},
    {"Semicolon", "semicolon"},
    {"Quote", "quote"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Backslash", "backslash"},
    {"Backquote", "backquote"},
    {"ShiftLeft", "leftshift"},
    {"ShiftRight", "rightshift"},
    {"ControlLeft", "leftctrl"},
    {"ControlRight", "rightctrl"},
    {"AltLeft", "leftalt"},
    {"AltRight", "rightalt"},
    {"NumpadEnter", "keypadenter"},
    {"NumpadAdd", "keypadplus"},
    {"NumpadSubtract", "keypadminus"},
};

// Keys some browsers report without a code (on-screen keyboards, a phone's back key).
constexpr std::pair<std::string_view, std::string_view> kByKey[] = {
    {"Escape", "escape"}, {"GoBack", "escape"},       {"BrowserBack", "escape"},
    {"Enter", "return"},  {"Backspace", "backspace"}, {" ", "space"},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The code names a position, so the key marked A on a French keyboard arrives as "KeyQ" and is
// named "q".
std::string WebKeyName(std::string_view code, std::string_view key) {
    // "KeyA" .. "KeyZ"
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return std::string(1, static_cast<char>(code[3] - 'A' + 'a'));
    // "Digit0" .. "Digit9", "Numpad0" .. "Numpad9"
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5])) return std::string(1, code[5]);
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && IsDigit(code[6]))
        return "keypad" + std::string(1, code[6]);
    // "F1" .. "F12"
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && IsDigit(code[1]) &&
        (code.size() == 2 || IsDigit(code[2]))) {
        // At most two digits get this far, so stoi can neither throw nor overflow. "F12" gives
        // "f12", while "F0" and "F13" match the pattern but get no name.
        const int number = std::stoi(std::string(code.substr(1)));
        if (number >= 1 && number <= 12) return "f" + std::to_string(number);
        return {};
    }
    for (const auto& [c, name] : kByCode) {
        if (c == code) return std::string(name);
    }
    // A code that is present but unknown ends the search; falling through to the typed key would
    // make the name depend on the layout.
    if (!code.empty()) return {};
    for (const auto& [k, name] : kByKey) {
        if (k == key) return std::string(name);
    }
    // A single letter or digit typed on a keyboard that gives no code.
    if (key.size() == 1) {
        // One byte only, so an accented letter, which takes two in UTF-8, gets no name. Capitals
        // are lowered: "Q" becomes "q".
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return std::string(1, c);
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
        if (IsDigit(c)) return std::string(1, c);
    }
    return {};
}

}  // namespace engine
