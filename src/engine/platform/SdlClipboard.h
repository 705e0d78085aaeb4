#pragma once

#include <optional>
#include <string>

namespace engine {

// The desktop's clipboard, through SDL; it needs SDL's video subsystem (an open window).

// False with `error` when the text could not be handed over.
bool SetClipboardText(const std::string& text, std::string& error);
// The clipboard's text ("" when it holds none); nullopt with `error` when it could not be read.
std::optional<std::string> ClipboardText(std::string& error);

}  // namespace engine
