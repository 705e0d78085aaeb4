/*
 * Keeps dated copies of a save in a folder beside it, with the file name as the only record of
 * when a copy was made and which group it belongs to. Both makers build a name from local time,
 * have CopySaveFile write the copy, and then prune their own group. Listing goes the other way: it
 * parses the names back into ids, and an id of 10 characters marks a daily backup. Finding and
 * pruning both start from that sorted listing, so a change to the name format must be made in the
 * writing, parsing and sorting code together.
 */
#include "engine/data/SaveBackups.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/data/SaveSnapshot.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kSuffix = ".db";

// An empty text is refused explicitly, because all_of is true for an empty range.
bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::tm LocalTime(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The Unix time of a "YYYY-MM-DD-HHMMSS" id read as local time.
int64_t StampSeconds(const std::string& id) {
    // The offsets hold only for the 17-character form: "2024-03-05-142530" gives year 2024 at 0,
    // month 03 at 5, day 05 at 8, and 14, 25, 30 at 11, 13 and 15. A date-only id would make
    // substr throw at offset 11, so callers pass only ids that are not daily.
    std::tm t{};
    t.tm_year = std::stoi(id.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(id.substr(5, 2)) - 1;
    t.tm_mday = std::stoi(id.substr(8, 2));
    t.tm_hour = std::stoi(id.substr(11, 2));
    t.tm_min = std::stoi(id.substr(13, 2));
    t.tm_sec = std::stoi(id.substr(15, 2));
    // A negative value lets mktime work out whether daylight saving time applies on that date; 0
    // would read summer stamps as standard time.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

bool MakeBackupDir(const std::filesystem::path& dir, std::string& error) {
    // An existing entry is accepted here and then checked, since EEXIST is also the answer when a
    // plain file has the name. Only one level is created, so the save's own folder must exist
    // already.
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return true;
    }
    error = fmt::format("cannot create the backup folder {}: {}", dir.string(), std::strerror(errno));
    return false;
}

std::filesystem::path BackupFile(const std::filesystem::path& savePath, const std::string& id) {
    return BackupDir(savePath) / fmt::format("{}{}{}", kPrefix, id, kSuffix);
}

// Deletes the oldest backups of one group beyond kBackupsKept.
void Prune(const std::filesystem::path& savePath, bool daily) {
    std::vector<SaveBackup> group;
    for (SaveBackup& b : ListSaveBackups(savePath))
        if (b.daily == daily) group.push_back(std::move(b));
    // Signed arithmetic matters: with 3 backups the excess is -4 and the loop does not run, where
    // an unsigned difference would wrap. With 9 backups it is 2, and entries 0 and 1 go, the
    // oldest in the sorted list.
    const int excess = static_cast<int>(group.size()) - kBackupsKept;
    for (int i = 0; i < excess; ++i) {
        // A failed removal is ignored; the file stays in the listing and counts as excess again at
        // the next prune.
        std::error_code ec;
        std::filesystem::remove(group[static_cast<size_t>(i)].file, ec);
    }
}

}  // namespace

// Checks the form only, not the calendar: "2024-99-99" passes.
bool IsBackupId(const std::string& text) {
    // YYYY-MM-DD, optionally followed by -HHMMSS.
    if (text.size() != 10 && text.size() != 17) return false;
    const std::string_view t(text);
    if (!Digits(t.substr(0, 4)) || t[4] != '-' || !Digits(t.substr(5, 2)) || t[7] != '-' ||
        !Digits(t.substr(8, 2))) {
        return false;
    }
    // The length test comes first, so t[10] is read only when the text has 17 characters.
    return text.size() == 10 || (t[10] == '-' && Digits(t.substr(11, 6)));
}

std::filesystem::path BackupDir(const std::filesystem::path& savePath) {
    return savePath.parent_path() / "backups";
}

std::vector<SaveBackup> ListSaveBackups(const std::filesystem::path& savePath) {
    std::vector<SaveBackup> backups;
    std::error_code ec;
    // With the error code given, a backup folder that does not exist yields an empty list instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(BackupDir(savePath), ec)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps the id from being empty and the subtraction below from wrapping. A
        // leftover ".partial" file from CopySaveFile fails the suffix test, so it is never listed
        // as a backup.
        if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kSuffix)) {
            continue;
        }
        const std::string id = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        if (!IsBackupId(id) || !entry.is_regular_file(ec)) continue;
        backups.push_back({id, entry.path(), id.size() == 10});
    }
    // Text order equals time order because each field is zero-padded and runs from year to second.
    // A daily id is a prefix of the stamps of its date, so it sorts before them.
    std::sort(backups.begin(), backups.end(),
              [](const SaveBackup& a, const SaveBackup& b) { return a.id < b.id; });
    return backups;
}

std::optional<SaveBackup> FindSaveBackup(const std::filesystem::path& savePath, const std::string& id) {
    for (SaveBackup& b : ListSaveBackups(savePath))
        if (b.id == id) return std::move(b);
    return std::nullopt;
}

bool MakeDailyBackup(const std::filesystem::path& savePath, int64_t unixSeconds, bool& made,
                     std::string& error) {
    made = false;
    const std::string date = LocalDateText(unixSeconds);
    const std::filesystem::path file = BackupFile(savePath, date);
    std::error_code ec;
    // Tested before the save is read, so later starts on the same day skip the integrity check and
    // the copy.
    if (std::filesystem::exists(file, ec)) return true;
    std::string readError;
    const std::optional<SaveSnapshot> snapshot = ReadSaveSnapshot(savePath, readError);
    // A fresh save holds nothing worth a copy; a damaged one is the store's to move aside.
    if (!snapshot || snapshot->entries.empty()) return true;
    if (!MakeBackupDir(BackupDir(savePath), error) || !CopySaveFile(savePath, file, error)) return false;
    made = true;
    // Pruning follows a successful copy, so a failed one costs no older backup.
    Prune(savePath, true);
    return true;
}

std::optional<SaveBackup> MakeChangeBackup(const std::filesystem::path& savePath, int64_t unixSeconds,
                                           std::string& error) {
    if (!MakeBackupDir(BackupDir(savePath), error)) return std::nullopt;
    // Never named before the newest one (several in one second, a clock set back): the oldest go first.
    int64_t seconds = unixSeconds;
    // If the newest copy is stamped 14:25:30 and the clock now says 14:20:00, the new one becomes
    // 14:25:31. Otherwise it would sort as older and could be pruned at once.
    for (const SaveBackup& b : ListSaveBackups(savePath))
        if (!b.daily) seconds = std::max(seconds, StampSeconds(b.id) + 1);
    std::string id = LocalStampText(seconds);
    std::error_code ec;
    // A name can still be taken, for instance when the end of daylight saving time repeats an hour
    // of local time; the search then moves on one second at a time.
    for (int64_t later = 1; std::filesystem::exists(BackupFile(savePath, id), ec); ++later)
        id = LocalStampText(seconds + later);
    const std::filesystem::path file = BackupFile(savePath, id);
    if (!CopySaveFile(savePath, file, error)) return std::nullopt;
    Prune(savePath, false);
    return SaveBackup{id, file, false};
}

std::string LocalDateText(int64_t unixSeconds) {
    const std::tm t = LocalTime(unixSeconds);
    // The tm struct counts years from 1900 and months from 0, hence the two additions.
    return fmt::format("{:04}-{:02}-{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string LocalStampText(int64_t unixSeconds) {
    const std::tm t = LocalTime(unixSeconds);
    return fmt::format("{}-{:02}{:02}{:02}", LocalDateText(unixSeconds), t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace engine
