/*
 * Shows the save warning in an SDL message box without a parent window, and logs any failure.
 */
#include "app/SaveNotice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace app {

void ShowSaveNotice(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Stackworks: your save", text.c_str(), nullptr) != 0)
        engine::Log::Warning("cannot show the save notice: {}", SDL_GetError());
}

}  // namespace app
