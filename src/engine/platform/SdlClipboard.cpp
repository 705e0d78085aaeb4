/*
 * Moves text to and from the SDL clipboard, checking first that video is running and turning
 * failures into an error string.
 */
#include "engine/platform/SdlClipboard.h"

#include <SDL.h>

namespace engine {

bool SetClipboardText(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no window is open";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

std::optional<std::string> ClipboardText(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no window is open";
        return std::nullopt;
    }
    // An empty clipboard is a success, so the result holds a value and error is left untouched.
    if (SDL_HasClipboardText() == SDL_FALSE) return std::string();
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL owns the format of this buffer's allocation, so it is copied and then released with
    // SDL_free.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace engine
