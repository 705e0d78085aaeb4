/*
 * Checks the table from SDL keycodes to key names in three ways: chosen keys against their exact
 * names, chosen keys that must give an empty name, and a sweep over the keycode range for the form
 * of the names. KeyName is called directly, with no window or SDL start-up.
 */
#include "engine/platform/SdlKeyNames.h"

#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <cctype>
#include <vector>

namespace engine {
namespace {

TEST(SdlKeyNames, KeysGetTheNamesScriptsAndTheGameUse) {
    const std::pair<SDL_Keycode, std::string_view> cases[] = {
        {SDLK_a, "a"},
        {SDLK_q, "q"},
        {SDLK_z, "z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_AC_BACK, "escape"},  // the phone's back button is the game's escape
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_UP, "up"},
        {SDLK_LEFT, "left"},
        {SDLK_F1, "f1"},
        {SDLK_F12, "f12"},
        {SDLK_KP_5, "keypad5"},
        {SDLK_KP_ENTER, "keypadenter"},
        {SDLK_LSHIFT, "leftshift"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(KeyName(key), name) << SDL_GetKeyName(key);
}

TEST(SdlKeyNames, KeysWithoutANameAreLeftOut) {
    // An empty name is how KeyName says that a key has none, and callers can drop the key on it.
    for (SDL_Keycode key : {SDLK_UNKNOWN, SDLK_CAPSLOCK, SDLK_VOLUMEUP, SDLK_PRINTSCREEN, SDLK_MENU})
        EXPECT_TRUE(KeyName(key).empty()) << SDL_GetKeyName(key);
}

TEST(SdlKeyNames, EveryNameIsOneLowerCaseWordAsAScriptLineTakesIt) {
    // SDL's keycodes are characters below 0x80 or scancodes with the scancode mask set.
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode key = 0; key < 0x80; ++key)
        keys.push_back(key);
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
    // Counts keycodes rather than distinct names, so two keys that share a name, or a code listed
    // twice, count separately.
    int named = 0;
    for (SDL_Keycode key : keys) {
        const std::string_view name = KeyName(key);
        if (!name.empty()) ++named;
        for (char c : name) {
            // The cast is needed because islower and isdigit are undefined for negative char
            // values.
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)))
                << "\"" << name << "\"";
        }
    }
    // Without this floor the test would pass even if KeyName returned an empty name for every key,
    // as the inner loop would then check nothing.
    EXPECT_GT(named, 60);
}

}  // namespace
}  // namespace engine
