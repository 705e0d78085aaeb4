#pragma once

#include <string>
#include <string_view>

namespace engine {

// The name Input and scripts use (the desktop's names: "a", "7", "space", "escape", "return", "up", "f1",
// "keypad5", "leftshift", ...) for a browser key event, from its `code` (the key's place on the keyboard,
// so a letter keeps its name under any layout or with shift held) and, for keys `code` does not tell
// apart, its `key`. Empty for a key the game has no name for.
std::string WebKeyName(std::string_view code, std::string_view key);

}  // namespace engine
