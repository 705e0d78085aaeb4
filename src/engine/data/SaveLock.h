#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One writer per save: an advisory lock (flock) on "<save>.lock" beside the save, apart from SQLite's own
// locks on the save itself. A playing game holds it, and so does a tool while it replaces the save, so two
// games never play on one save and no save is replaced under a running game. The kernel lets go of it when
// the process ends, however it ends, so a killed game leaves nothing stale behind. The holder writes its
// process id into the file, for the message of the one turned away.
class SaveLock {
public:
    struct Result {
        std::unique_ptr<SaveLock> lock;  // null when not taken
        bool inUse = false;              // another process holds it (else error says what failed)
        std::string error;
    };

    // Takes the lock without waiting, creating the lock file (0600) and missing directories (0700).
    static Result TryTake(const std::filesystem::path& savePath);

    static std::filesystem::path LockFilePath(const std::filesystem::path& savePath);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace engine
