/*
 * Takes a flock on the save file without blocking and ties it to an open descriptor, so the lock
 * lasts exactly as long as the SaveLock object. The object should outlive the process's SQLite
 * connections to the same file, since closing its descriptor also drops the process's POSIX locks
 * there.
 */
#include "engine/data/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

std::unique_ptr<SaveLock> SaveLock::TryTake(const std::filesystem::path& path, Mode mode,
                                            std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The value -1 marks an object that holds no lock, which the destructor skips. Callers
        // thus get a non-null result and need not treat a missing save specially.
        if (errno == ENOENT) return std::unique_ptr<SaveLock>(new SaveLock(-1));
        error = fmt::format("cannot open {}: {}", path.string(), std::strerror(errno));
        return nullptr;
    }
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    // A signal can interrupt the call before the lock is decided, so it is simply tried again.
    while ((rc = ::flock(fd, operation)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        error = errno == EWOULDBLOCK ? fmt::format("{} is in use by a running game", path.string())
                                     : fmt::format("cannot lock {}: {}", path.string(), std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
