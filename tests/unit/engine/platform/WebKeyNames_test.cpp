#include "engine/platform/web/WebKeyNames.h"

#include <gtest/gtest.h>

#include "engine/platform/SdlKeyNames.h"

namespace engine {
namespace {

struct KeyCase {
    const char* code;
    const char* key;
    const char* name;  // "" when the game has no name for it
};

TEST(WebKeyNames, BrowserKeysGetTheDesktopsNames) {
    const KeyCase cases[] = {
        {"KeyA", "a", "a"},
        {"KeyZ", "Z", "z"},  // shift held: the place on the keyboard decides
        {"KeyQ", "a",
         "q"},  // a French layout's A sits where the Q is: the same key as on the desktop's QWERTY
        {"Digit0", "0", "0"},
        {"Digit9", "(", "9"},
        {"Numpad5", "5", "keypad5"},
        {"NumpadEnter", "Enter", "keypadenter"},
        {"Escape", "Escape", "escape"},
        {"Space", " ", "space"},
        {"Enter", "Enter", "return"},
        {"ArrowUp", "ArrowUp", "up"},
        {"F1", "F1", "f1"},
        {"F12", "F12", "f12"},
        {"ShiftLeft", "Shift", "leftshift"},
        // Without a code (on-screen keyboards, a phone's back key) the key's own value tells.
        {"", "GoBack", "escape"},
        {"", "BrowserBack", "escape"},
        {"", "b", "b"},
        {"", "B", "b"},
        {"", "7", "7"},
        // Keys the game has no name for.
        {"F13", "F13", ""},
        {"F0", "F0", ""},
        {"KeyAB", "x", ""},
        {"MetaLeft", "Meta", ""},
        {"", "é", ""},
        {"", "", ""},
    };
    for (const KeyCase& c : cases) {
        const std::string name = WebKeyName(c.code, c.key);
        EXPECT_EQ(name, c.name) << "code \"" << c.code << "\", key \"" << c.key << "\"";
        // Every name given is one a script may use.
        if (!name.empty()) {
            EXPECT_TRUE(IsKeyName(name)) << name;
        }
    }
}

}  // namespace
}  // namespace engine
