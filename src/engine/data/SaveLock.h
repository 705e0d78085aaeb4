#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An advisory lock on the save file, apart from SQLite's own locks (flock, so the two never meet): a game
// holds it shared while it plays, and a tool that replaces the save takes it exclusive, so no save is
// replaced under a running game (which would write its own values over the new ones).
class SaveLock {
public:
    enum class Mode { Shared, Exclusive };

    // Takes the lock without waiting. Null with error set when another process holds it in the other
    // mode (or exclusive). A missing file needs no lock: the result then holds nothing.
    static std::unique_ptr<SaveLock> TryTake(const std::filesystem::path& path, Mode mode,
                                             std::string& error);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace engine
