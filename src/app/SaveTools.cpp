/*
 * Runs the player's save commands and the backup steps around a game's start. A command line
 * becomes a SaveArgs, which one handler turns into output and an exit code. Import and restore
 * check every entry they are about to write, then meet in Replace, which locks the save, backs up
 * what it holds and swaps the entries in. Failures travel as false or an empty optional plus an
 * error string, which the caller prints or logs.
 */
#include "app/SaveTools.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "app/SaveTransfer.h"
#include "app/TestClock.h"
#include "engine/core/Log.h"
#include "engine/data/SaveBackups.h"
#include "engine/data/SaveLock.h"
#include "engine/data/SavePath.h"
#include "engine/data/SaveSnapshot.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "game/model/SaveKeys.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::SaveEntry;
using engine::SaveSnapshot;

// A command line ParseSaveArgs has accepted: the command is one of the four and operands holds
// exactly the count it takes. Export, Import and Restore rely on this when they read operands[0]
// without a check.
struct SaveArgs {
    std::string command;
    std::vector<std::string> operands;
    bool line = false;
    fs::path savePath;
    std::string saveFlag;  // " --save PATH" when given, for the hints printed
};

int64_t NowSeconds() {
    return WallSeconds();
}

// Flags may stand before, between or after the other words; the first word that is no flag is the
// command, the rest are operands. So "--save a.db export out.txt" gives command "export" and
// operands {"out.txt"}.
std::optional<SaveArgs> ParseSaveArgs(const std::vector<std::string>& args, std::string& error) {
    SaveArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--save") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--save needs a path";
                return std::nullopt;
            }
            // The ++i consumes the path, so the next turn does not take it for a command or an
            // operand. When --save is given twice, the last one wins.
            parsed.savePath = args[++i];
            // The leading space is part of the flag, so the hints can append it straight after a
            // command and print nothing extra when it is empty.
            parsed.saveFlag = " --save " + parsed.savePath.string();
        } else if (args[i] == "--line") {
            parsed.line = true;
        } else if (parsed.command.empty()) {
            parsed.command = args[i];
        } else {
            parsed.operands.push_back(args[i]);
        }
    }
    if (parsed.savePath.empty()) parsed.savePath = engine::DefaultSavePath();
    // An unknown command also gets 1 here, but it is refused just below, before the count is used.
    const size_t wanted = parsed.command == "backups" ? 0 : 1;
    if (parsed.command != "export" && parsed.command != "import" && parsed.command != "backups" &&
        parsed.command != "restore") {
        error = parsed.command.empty() ? "save needs a command: export, import, backups or restore"
                                       : "save has no command \"" + parsed.command + "\"";
        return std::nullopt;
    }
    if (parsed.operands.size() != wanted) {
        error = fmt::format("save {} takes {}", parsed.command,
                            parsed.command == "backups"   ? "no file"
                            : parsed.command == "restore" ? "one backup date (see save backups)"
                                                          : "one file");
        return std::nullopt;
    }
    if (parsed.line && parsed.command != "export") {
        error = "--line goes with save export";
        return std::nullopt;
    }
    return parsed;
}

// Reads a save text from FILE ("-": standard input), refusing one too large to be a save unread.
std::optional<std::string> ReadTextFile(const std::string& file, std::istream& in, std::string& error) {
    std::string text;
    std::istream* source = &in;
    // Declared outside the branch because source points at it until the read loop has ended.
    std::ifstream fileStream;
    if (file != "-") {
        std::error_code ec;
        const uintmax_t size = fs::file_size(file, ec);
        if (ec) {
            error = fmt::format("cannot read {}: {}", file, ec.message());
            return std::nullopt;
        }
        if (size > kMaxSaveTextBytes) {
            error = fmt::format("{} holds {} bytes, more than a save's text can ({} bytes)", file, size,
                                kMaxSaveTextBytes);
            return std::nullopt;
        }
        fileStream.open(file, std::ios::binary);
        if (!fileStream) {
            error = fmt::format("cannot read {}", file);
            return std::nullopt;
        }
        source = &fileStream;
    }
    char buffer[65536];
    // Standard input has no size to ask for, so the loop itself stops once the text passes the
    // limit. It may overshoot by up to one buffer; that leaves an oversized text longer than
    // kMaxSaveTextBytes, which ReadSaveText then refuses. The last, short read fails the stream
    // but still has a positive gcount, so its bytes are kept.
    while (text.size() <= kMaxSaveTextBytes && source->read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<size_t>(source->gcount()));
    return text;
}

// Writes to FILE.partial and renames it over FILE only when every byte is out, so a failure midway
// leaves an earlier FILE as it was. Standard output gets the text directly.
bool WriteTextFile(const std::string& file, const std::string& text, std::ostream& out, std::string& error) {
    if (file == "-") {
        out << text;
        return true;
    }
    const std::string partial = file + ".partial";
    // O_TRUNC clears what an interrupted run may have left in the partial file; a newly created
    // one is readable and writable by its owner only.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    // write may take fewer bytes than it was offered, so done moves on by what was taken and the
    // rest is offered again.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal arrived before anything was written: the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes taken counts as a failure too, or the loop would never end.
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    // The data has to reach the disk before the rename; otherwise a crash could leave FILE naming
    // a text that was never fully stored.
    if (fd >= 0 && (::fsync(fd) != 0 || ::close(fd) != 0)) written = false;
    if (!written || std::rename(partial.c_str(), file.c_str()) != 0) {
        error = fmt::format("cannot write {}: {}", file, std::strerror(errno));
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

// Makes sure there is a sound save to replace (creating it, or moving a damaged one aside as a start
// would), then copies it to the backups when it holds anything. Returns false with error set on failure.
bool PrepareToReplace(const SaveArgs& a, std::optional<engine::SaveBackup>& backup, std::ostream& out,
                      std::string& error) {
    {
        // Opened only for what opening does to the file. The store is gone at the end of this
        // block, before the save is read and replaced below.
        engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(a.savePath);
        if (!opened.store) {
            error = opened.error;
            return false;
        }
        if (!opened.movedAside.empty()) out << "the damaged save was moved to " << opened.movedAside << "\n";
    }
    const std::optional<SaveSnapshot> current = engine::ReadSaveSnapshot(a.savePath, error);
    if (!current) return false;
    // An empty save has nothing to go back to: backup stays unset, and Replace then prints no
    // restore hint.
    if (current->entries.empty()) return true;
    backup = engine::MakeChangeBackup(a.savePath, NowSeconds(), error);
    return backup.has_value();
}

// The last step shared by import and restore. Entries must have passed SaveKeys::CheckEntry
// already, since nothing here checks them again. The text in what begins the success line:
// "imported" gives "imported 12 values into ...".
int Replace(const SaveArgs& a, const std::vector<SaveEntry>& entries, const std::string& what,
            std::ostream& out, std::ostream& err) {
    std::optional<engine::SaveBackup> backup;
    std::string error;
    // Taken before the save is opened and held until this function returns, so that the
    // preparation, the backup and the replacement all happen under one lock.
    const engine::SaveLock::Result lock = engine::SaveLock::TryTake(a.savePath);
    if (!lock.lock) {
        err << "stackworks: save " << a.command << ": " << lock.error
            << (lock.inUse ? ": quit the game first" : "") << "\nthe save was not changed\n";
        return 1;
    }
    // The order matters: the entries are replaced only after PrepareToReplace has succeeded, so a
    // failed backup stops the command first.
    if (!PrepareToReplace(a, backup, out, error) || !engine::ReplaceSaveEntries(a.savePath, entries, error)) {
        err << "stackworks: save " << a.command << ": " << error << "\n";
        return 1;
    }
    out << fmt::format("{} {} values into {}\n", what, entries.size(), a.savePath.string());
    if (backup) {
        out << fmt::format("the save as it was is in {}; to go back to it: stackworks save restore {}{}\n",
                           backup->file.string(), backup->id, a.saveFlag);
    }
    return 0;
}

// Exports the values as the game would load them, not as they are stored: SnapshotAsLoaded repairs
// or drops the bad ones. Its notes go to err, so they never mix with the text when FILE is "-".
int Export(const SaveArgs& a, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<SaveSnapshot> snapshot = engine::ReadSaveSnapshot(a.savePath, error);
    if (snapshot) {
        std::vector<std::string> notes;
        snapshot = SnapshotAsLoaded(*snapshot, notes);
        for (const std::string& note : notes)
            err << "stackworks: save export: " << note << "\n";
    }
    const std::string& file = a.operands[0];
    // The snapshot is tested first, as the writers dereference it; in both failures error already
    // holds the reason.
    if (!snapshot ||
        !WriteTextFile(file, a.line ? WriteSaveLine(*snapshot) : WriteSaveText(*snapshot), out, error)) {
        err << "stackworks: save export: " << error << "\n";
        return 1;
    }
    // With "-" the text itself is the output.
    if (file != "-") out << fmt::format("exported {} values to {}\n", snapshot->entries.size(), file);
    return 0;
}

int Import(const SaveArgs& a, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string& file = a.operands[0];
    std::string error;
    const std::optional<std::string> text = ReadTextFile(file, in, error);
    // One error string serves both steps: ReadSaveText runs only when the text could be read, so
    // it cannot overwrite the reason for a failed read.
    std::optional<SaveText> save = text ? ReadSaveText(*text, error) : std::nullopt;
    if (!save) {
        err << "stackworks: save import: " << (file == "-" ? "standard input" : file) << ": " << error
            << "\nthe save was not changed\n";
        return 1;
    }
    return Replace(a, save->entries, "imported", out, err);
}

// An unreadable backup yields its reason in place of the figures, so one bad file does not end the
// whole list.
std::string BackupSummary(const engine::SaveBackup& backup) {
    std::string error;
    const std::optional<SaveSnapshot> snapshot = engine::ReadSaveSnapshot(backup.file, error);
    if (!snapshot) return "unreadable: " + error;
    // Shown when the backup lacks the key or holds it under another kind. Gold is stored as a
    // string and is printed without being parsed.
    std::string gold = "0";
    int32_t world = 0;
    for (const SaveEntry& entry : snapshot->entries) {
        if (entry.key == SaveKeys::Gold.pattern && std::holds_alternative<std::string>(entry.value))
            gold = std::get<std::string>(entry.value);
        if (entry.key == SaveKeys::CurWorldID.pattern && std::holds_alternative<int32_t>(entry.value))
            world = std::get<int32_t>(entry.value);
    }
    // A save that never left the first world keeps no world id.
    return fmt::format("gold {}  {}", gold, world == 0 ? "first world" : fmt::format("world {}", world));
}

int Backups(const SaveArgs& a, std::ostream& out) {
    const std::vector<engine::SaveBackup> backups = engine::ListSaveBackups(a.savePath);
    if (backups.empty()) {
        out << "no backups of " << a.savePath.string() << " yet\n";
        return 0;
    }
    out << "backups of " << a.savePath.string() << " (restore one with: stackworks save restore ID"
        << a.saveFlag << ")\n";
    for (const engine::SaveBackup& b : backups) {
        out << fmt::format("{:<17}  {:<18}  {}\n", b.id, b.daily ? "start of the day" : "before a change",
                           BackupSummary(b));
    }
    return 0;
}

int Restore(const SaveArgs& a, std::ostream& out, std::ostream& err) {
    const std::string& id = a.operands[0];
    // A word that does not have the form of an id is never looked up; it gets the same message as
    // an id without a backup.
    const std::optional<engine::SaveBackup> backup =
        engine::IsBackupId(id) ? engine::FindSaveBackup(a.savePath, id) : std::nullopt;
    if (!backup) {
        err << "stackworks: save restore: there is no backup " << id << " (save backups" << a.saveFlag
            << " lists them)\n";
        return 1;
    }
    std::string error;
    const std::optional<SaveSnapshot> snapshot = engine::ReadSaveSnapshot(backup->file, error);
    if (!snapshot) {
        err << "stackworks: save restore: " << error << "\nthe save was not changed\n";
        return 1;
    }
    // Unlike export, restore repairs nothing: the first entry the game could not have written
    // refuses the whole backup. The entries are in memory by now, so the backup file is not read
    // again.
    for (const SaveEntry& entry : snapshot->entries) {
        if (const std::optional<std::string> problem = SaveKeys::CheckEntry(entry)) {
            err << fmt::format("stackworks: save restore: {}: key \"{}\" {}\nthe save was not changed\n",
                               backup->file.string(), entry.key, *problem);
            return 1;
        }
    }
    return Replace(a, snapshot->entries, "restored " + id + ":", out, err);
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    std::string error;
    const std::optional<SaveArgs> a = ParseSaveArgs(args, error);
    if (!a) {
        err << "stackworks: " << error << "\n"
            << "usage: stackworks save export FILE [--line] | import FILE | backups | restore ID  [--save "
               "PATH]\n";
        return 2;
    }
    if (a->command == "export") return Export(*a, out, err);
    if (a->command == "import") return Import(*a, in, out, err);
    if (a->command == "backups") return Backups(*a, out);
    // ParseSaveArgs lets only four commands through, so this one is restore. A new command needs a
    // branch here as well as a place in the parser's checks.
    return Restore(*a, out, err);
}

// Success with made still false means that no new backup was written, and nothing is logged.
void BackUpSaveForToday(const fs::path& savePath, int64_t unixSeconds) {
    bool made = false;
    std::string error;
    if (!engine::MakeDailyBackup(savePath, unixSeconds, made, error)) {
        engine::Log::Warning("save: the day's backup failed: {}", error);
    } else if (made) {
        engine::Log::Info("save: backed up to {}", engine::BackupDir(savePath).string());
    }
}

std::string DamagedSaveAdvice(const fs::path& savePath, const std::string& movedTo,
                              const std::string& saveFlag) {
    std::string advice = fmt::format("the save {} was damaged: it was moved to {} and a new game starts.",
                                     savePath.string(), movedTo);
    const std::vector<engine::SaveBackup> backups = engine::ListSaveBackups(savePath);
    if (backups.empty()) return advice;
    // Relies on ListSaveBackups putting the newest backup last.
    const engine::SaveBackup& newest = backups.back();
    return advice + fmt::format(
                        " A backup from {} exists: quit the game and run \"stackworks save restore {}{}\" "
                        "to go back to it (\"stackworks save backups{}\" lists every backup).",
                        newest.id, newest.id, saveFlag, saveFlag);
}

}  // namespace app
