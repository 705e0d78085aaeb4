/*
 * Readies the place of a save before it is opened, and moves a damaged save out of the way.
 * PrepareSaveFile first has PrepareSaveDirectory build the folders, then creates or checks the
 * file and narrows its access to the owner. MoveDamagedSaveAside picks a free name and renames the
 * save and its companions to match. Failures come back as a false or empty result with a message
 * in error.
 */
#include "engine/data/SaveFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is examined, so a dangling link counts as present, and so does a path whose
    // status cannot be read.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

bool PrepareSaveDirectory(const std::filesystem::path& dir, std::string& error) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = dir; !p.empty() && !Exists(p); p = p.parent_path()) {
        missing.push_back(p);
        // The parent of the root is the root itself, so without this the walk would not end.
        if (p == p.parent_path()) break;
    }
    // The deepest directory was added first, so the list is walked backwards: for /a/b/c with only
    // /a present, b is made before c. EEXIST is accepted because another process may have just
    // made it; the check below catches a non-directory.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = fmt::format("cannot create the directory {}: {}", it->string(), std::strerror(errno));
            return false;
        }
    }
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        error = fmt::format("cannot use {} as the save's directory: it is not a directory", dir.string());
        return false;
    }
    return true;
}

bool PrepareSaveFile(const std::filesystem::path& path, std::string& error) {
    if (!PrepareSaveDirectory(path.parent_path(), error)) return false;
    // Closing a descriptor drops this process's POSIX locks on that file, so this must run before
    // SQLite opens the save.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error =
            fmt::format("cannot open the save file {} for writing: {}", path.string(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A save made before (or by hand) with a looser mode is the player's alone from now on; SQLite gives
    // its -wal and -shm the main file's mode, and those already there are tightened too.
    if (regular && (info.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        error = fmt::format("cannot use {} as the save file: it is not a regular file", path.string());
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path.string() + suffix;
        struct stat companionInfo {};
        if (::lstat(companion.c_str(), &companionInfo) == 0 && S_ISREG(companionInfo.st_mode) &&
            (companionInfo.st_mode & 077) != 0) {
            ::chmod(companion.c_str(), 0600);
        }
    }
    return true;
}

std::optional<std::filesystem::path> MoveDamagedSaveAside(const std::filesystem::path& path,
                                                          int64_t unixSeconds, std::string& error) {
    const std::string stem = fmt::format("{}.corrupt-{}", path.string(), unixSeconds);
    auto taken = [](const std::string& base) {
        if (Exists(base)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(base + suffix)) return true;
        return false;
    };
    // Two damaged saves within one second each keep their copy.
    std::string base = stem;
    // Tries "save.db.corrupt-100", then the same with ".2", ".3" and so on, until neither the name
    // nor that name with a companion suffix exists.
    for (int n = 2; taken(base); ++n)
        base = fmt::format("{}.{}", stem, n);

    std::error_code ec;
    std::filesystem::rename(path, base, ec);
    if (ec) {
        error = fmt::format("cannot rename {} to {}: {}", path.string(), base, ec.message());
        return std::nullopt;
    }
    // A companion left behind would be applied to the fresh save, so each must move too.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string from = path.string() + suffix;
        if (!Exists(from)) continue;
        // The suffix stays last so that SQLite still finds the -wal beside the renamed save.
        std::filesystem::rename(from, base + suffix, ec);
        if (ec) {
            error = fmt::format("cannot rename {} to {}: {}", from, base + suffix, ec.message());
            return std::nullopt;
        }
    }
    return std::filesystem::path(base);
}

}  // namespace engine
