/*
 * Takes an exclusive flock on a file beside the save. TryTake prepares the directory, opens the
 * file and tries the lock; the winner records its process id there and hands the descriptor to the
 * returned SaveLock, whose destructor ends the hold. A loser reads that id back for its error
 * message.
 */
#include "engine/data/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/data/SaveFileOps.h"

namespace engine {
namespace {

// The process id the holder wrote, or empty when there is none yet.
std::string HolderId(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string id(text, static_cast<size_t>(n));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    for (const char c : id) {
        if (c < '0' || c > '9') return {};
    }
    return id;
}

}  // namespace

std::filesystem::path SaveLock::LockFilePath(const std::filesystem::path& savePath) {
    return savePath.string() + ".lock";
}

SaveLock::Result SaveLock::TryTake(const std::filesystem::path& savePath) {
    Result result;
    if (!PrepareSaveDirectory(savePath.parent_path(), result.error)) return result;
    const std::filesystem::path file = LockFilePath(savePath);
    // No O_TRUNC here: the file is opened before the lock is decided, and truncating would wipe
    // the holder's id. O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this
    // process executes.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result.error = fmt::format("cannot open the lock file {}: {}", file.string(), std::strerror(errno));
        return result;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        if (errno == EWOULDBLOCK) {
            result.inUse = true;
            const std::string holder = HolderId(fd);
            result.error = holder.empty() ? fmt::format("{} is in use by a running game", savePath.string())
                                          : fmt::format("{} is in use by a running game (process {})",
                                                        savePath.string(), holder);
        } else {
            result.error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno));
        }
        ::close(fd);
        return result;
    }
    const std::string id = fmt::format("{}\n", ::getpid());
    // Truncating first matters for a shorter id: 99 written over 12345 would leave "99\n45\n",
    // which HolderId turns down for its inner newline.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
        // The lock holds all the same; only the message of a second game lacks the id.
    }
    result.lock.reset(new SaveLock(fd));
    return result;
}

SaveLock::~SaveLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
