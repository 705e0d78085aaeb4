#pragma once

namespace app {

// The stackworks executable: parses the command line, opens the save, runs the game loop.
int RunApplication(int argc, char** argv);

}  // namespace app
