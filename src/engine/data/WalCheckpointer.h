#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/data/SqliteHandle.h"

namespace engine {

// Moves pages from a WAL file into its database on a thread of its own, over a connection of its own, so
// that a commit on the game's connection never waits for a checkpoint's sync. The game's connection turns
// automatic checkpoints off and reports each commit here.
class WalCheckpointer {
public:
    // How often a pass runs while there were commits, and the WAL size that wakes the thread early.
    static constexpr std::chrono::milliseconds kInterval{1000};
    static constexpr int kEarlyWalPages = 1000;

    // Opens the second connection to a database already in WAL mode and starts the thread. `restartWrite`
    // is a statement that changes one row of the database; see StartJournalOver.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& path, int busyTimeoutMs,
                                                  std::string restartWrite, std::string& error);
    // Stops the thread, then checkpoints one last time.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called after each commit with the WAL's size in pages; cheap, any thread.
    void NoteCommit(int walPages);
    // Wakes the thread for a pass now, whatever the WAL's size; cheap, any thread.
    void RequestPass();
    // Copies every committed page into the database and truncates the WAL, on the calling thread.
    bool CheckpointNow(std::string& error);

private:
    WalCheckpointer(SqliteConnection db, int busyTimeoutMs, std::string restartWrite);
    void Run();
    void BackgroundPass();
    // After a pass that copied the whole WAL: the first commit after that starts the WAL over, and SQLite
    // syncs the new WAL header in that commit. One small write here takes that sync on this thread, so that
    // the game's next commit only appends. Skipped when the game is writing at that moment.
    void StartJournalOver();

    SqliteConnection m_db;
    int m_busyTimeoutMs;
    std::string m_restartWrite;
    // SQLite refuses a second checkpoint with SQLITE_BUSY instead of waiting, so passes take turns here.
    std::mutex m_checkpointMutex;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_early = false;
    std::atomic<bool> m_dirty{false};
    std::atomic<bool> m_earlyRequested{false};
    bool m_lastPassFailed = false;
    std::thread m_thread;
};

}  // namespace engine
