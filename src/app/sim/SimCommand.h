#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `stackworks sim [--policy NAME] [--days N | --hours N] [--seed N] [--csv FILE] [--plot FILE] ...`: plays
// the game's own model headless on a save in memory for the span, with a simulated player, and prints the
// milestones; `--check` compares the three players with the pacing targets instead. Returns 0 on success
// (and with --check, when every target is met), 1 on a failed check or run, 2 for a bad command line.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* SimUsageText();

}  // namespace app
