#pragma once

#include <string_view>

#include <SDL_keycode.h>

namespace engine {

// The name Input and scripts use for a key ("a", "7", "space", "escape", "return", "up", "f1", ...), or
// empty for a key the game has no name for. Names are lower case; the phone's back button reads as
// "escape", as it does on the phone.
std::string_view KeyName(SDL_Keycode key);
// Whether name is one of those names.
bool IsKeyName(std::string_view name);

}  // namespace engine
