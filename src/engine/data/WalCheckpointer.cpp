#include "engine/data/WalCheckpointer.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& path, int busyTimeoutMs,
                                                        std::string restartWrite, std::string& error) {
    SqliteConnection db = OpenSqlite(path, error);
    if (!db) return nullptr;
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // A checkpoint syncs the WAL before copying and the database after; NORMAL keeps both syncs.
    if (!ExecSqlite(db.get(), "PRAGMA synchronous=NORMAL", error)) return nullptr;
    return std::unique_ptr<WalCheckpointer>(
        new WalCheckpointer(std::move(db), busyTimeoutMs, std::move(restartWrite)));
}

// A browser gives a page without cross-origin isolation no threads: there the passes run on the calling
// thread instead, when a commit leaves the WAL at the early size and when a pass is asked for.
#if defined(__EMSCRIPTEN__)
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

WalCheckpointer::WalCheckpointer(SqliteConnection db, int busyTimeoutMs, std::string restartWrite)
    : m_db(std::move(db)), m_busyTimeoutMs(busyTimeoutMs), m_restartWrite(std::move(restartWrite)) {
    if (kOwnThread) m_thread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(m_wakeMutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    std::string error;
    if (!CheckpointNow(error)) Log::Error("save: final checkpoint failed: {}", error);
}

void WalCheckpointer::NoteCommit(int walPages) {
    m_dirty.store(true, std::memory_order_relaxed);
    if (!kOwnThread) {
        if (walPages >= kEarlyWalPages && m_dirty.exchange(false)) BackgroundPass();
        return;
    }
    if (walPages < kEarlyWalPages || m_earlyRequested.exchange(true)) return;
    {
        std::lock_guard lock(m_wakeMutex);
        m_early = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::RequestPass() {
    if (!kOwnThread) {
        m_dirty.store(false);
        BackgroundPass();
        return;
    }
    m_dirty.store(true, std::memory_order_relaxed);
    {
        std::lock_guard lock(m_wakeMutex);
        m_early = true;
    }
    m_wake.notify_one();
}

bool WalCheckpointer::CheckpointNow(std::string& error) {
    std::lock_guard lock(m_checkpointMutex);
    const int rc =
        sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Read while the lock is held, since the next call on this connection may replace the message.
    error = sqlite3_errmsg(m_db.get());
    return false;
}

void WalCheckpointer::StartJournalOver() {
    sqlite3* db = m_db.get();
    // Never waits for the game's connection: when it holds the write lock, its own commit restarts the WAL.
    sqlite3_busy_timeout(db, 0);
    // IMMEDIATE takes the write lock up front, so a busy database shows here, before anything is
    // written.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (sqlite3_exec(db, m_restartWrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_busy_timeout(db, m_busyTimeoutMs);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(m_wakeMutex);
    while (!m_stop) {
        m_wake.wait_for(lock, kInterval, [this] { return m_stop || m_early; });
        if (m_stop) break;
        m_early = false;
        // Cleared before the pass, so that a commit arriving during it marks the log dirty again
        // for the next one.
        if (!m_dirty.exchange(false)) continue;
        lock.unlock();
        BackgroundPass();
        m_earlyRequested.store(false);
        lock.lock();
    }
}

void WalCheckpointer::BackgroundPass() {
    std::lock_guard lock(m_checkpointMutex);
    // PASSIVE never takes the writer lock, so the game's commits go on while pages are copied and synced.
    int walFrames = 0;
    int copied = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
    // With 1200 frames and 1200 copied the log can start over; with 900 copied it still holds
    // pages the database lacks. The restart write leaves m_dirty alone, so an idle game triggers
    // no further passes.
    if (rc == SQLITE_OK && walFrames > 0 && copied == walFrames) StartJournalOver();
    const bool failed = rc != SQLITE_OK && rc != SQLITE_BUSY;
    if (failed) m_dirty.store(true);  // try again next interval
    // Logged once per run of failures, not every interval.
    if (failed && !m_lastPassFailed)
        Log::Error("save: background checkpoint failed: {}", sqlite3_errmsg(m_db.get()));
    m_lastPassFailed = failed;
}

}  // namespace engine
