#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `stackworks save ...`: the player's tools for the save file. Import and restore refuse while a game plays
// the save (SaveLock).
//   save export FILE [--line]   the save as text (SaveTransfer); FILE "-" is standard output
//   save import FILE            checks FILE whole, backs the save up, then replaces it in one transaction
//   save backups                the backups beside the save, with their gold and world
//   save restore ID             puts a backup back (the save as it is now is backed up first)
// Each takes --save PATH for another save than the default. Returns 0 on success, 1 when the work failed
// (nothing changed), 2 for a bad command line.
int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// At start: the day's backup of the save before anything writes to it (SaveBackups). Failing is logged
// and never stops the game.
void BackUpSaveForToday(const std::filesystem::path& savePath, int64_t unixSeconds);

// What the player is told (one line) when their save was damaged and moved aside: where it went, and how to
// go back to the newest backup when there is one. `saveFlag` is the --save part of the command ("" for the
// default save).
std::string DamagedSaveAdvice(const std::filesystem::path& savePath, const std::string& movedTo,
                              const std::string& saveFlag);

}  // namespace app
