#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Copies of the save kept in "backups/" beside it:
//   save-YYYY-MM-DD.db         the day's first start, before the game writes anything
//   save-YYYY-MM-DD-HHMMSS.db  the save as it was just before an import or a restore replaced it
// Each group keeps its newest kBackupsKept; an older one is deleted when a new one is made.
inline constexpr int kBackupsKept = 7;

struct SaveBackup {
    std::string id;  // "YYYY-MM-DD" or "YYYY-MM-DD-HHMMSS": what `save restore` takes
    std::filesystem::path file;
    bool daily = true;  // false: taken before the save was replaced
};

std::filesystem::path BackupDir(const std::filesystem::path& savePath);

// The backups of a save, oldest first (the ids sort by time).
std::vector<SaveBackup> ListSaveBackups(const std::filesystem::path& savePath);

// The backup with this id; nullopt when there is none.
std::optional<SaveBackup> FindSaveBackup(const std::filesystem::path& savePath, const std::string& id);

// The backup of the local day of `unixSeconds`: made when there is none for that date yet and the save
// holds any value; then the oldest daily backups beyond kBackupsKept go. Returns false (error set) only
// when a copy was due and failed; `made` says whether one was made.
bool MakeDailyBackup(const std::filesystem::path& savePath, int64_t unixSeconds, bool& made,
                     std::string& error);

// A copy of the save as it is now, named by the local time of `unixSeconds` (a later second when that
// name is taken, so no copy replaces another); then the oldest of these beyond kBackupsKept go. Returns the
// backup, or nullopt with error set.
std::optional<SaveBackup> MakeChangeBackup(const std::filesystem::path& savePath, int64_t unixSeconds,
                                           std::string& error);

// Today's local date as "YYYY-MM-DD", and the local time as "YYYY-MM-DD-HHMMSS", from a Unix time.
std::string LocalDateText(int64_t unixSeconds);
std::string LocalStampText(int64_t unixSeconds);

// Whether text has the form of a backup id (a date, or a date and a time).
bool IsBackupId(const std::string& text);

}  // namespace engine
