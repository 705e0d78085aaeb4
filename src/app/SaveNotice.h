#pragma once

#include <string>

namespace app {

// Shows the player a notice about their save in a desktop message box (a player who starts the game from
// the menu sees no console), and waits for it to be closed. Only for interactive windowed runs: a run that
// a script or a frame count drives must never wait for a click.
void ShowSaveNotice(const std::string& text);

}  // namespace app
