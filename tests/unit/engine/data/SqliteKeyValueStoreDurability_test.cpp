#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace engine::test {
namespace {

class SaveDurabilityTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "save.db";
    LogCapture log;
};

// The child opens the save, writes, reports over the pipe and waits to be killed. Odd rounds hand a
// checkpoint to the checkpoint thread first, as a quit does, so the kill may land in the middle of it.
[[noreturn]] void WriteThenWait(const std::filesystem::path& path, int round, int reportFd) {
    char report = 'E';
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    if (opened.store) {
        // Each value tells its round and place: key "Round3_7" holds 307.
        for (int i = 0; i < 20; ++i)
            opened.store->SetInt("Round" + std::to_string(round) + "_" + std::to_string(i), round * 100 + i);
        opened.store->SetString("LastRound", std::to_string(round));
        if (round % 2 == 1) opened.store->RequestCheckpoint();
        // Set only after every write returned. The parent kills on reading this, so it may expect
        // all the values to be there.
        report = 'S';
    }
    if (::write(reportFd, &report, 1) != 1) ::_exit(3);
    // Waiting here keeps the store open, so the kill arrives before a destructor could close it in
    // good order. The loop is there because pause returns after a handled signal.
    for (;;)
        ::pause();
}

TEST_F(SaveDurabilityTest, SetsThatReturnedSurviveTheProcessBeingKilled) {
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteThenWait(path, round, fds[1]);
        }
        ::close(fds[1]);
        char report = 0;
        // The parent has closed its own write end, so a child that dies without reporting gives 0
        // bytes here and not an endless wait.
        const ssize_t got = ::read(fds[0], &report, 1);
        ::close(fds[0]);
        ::kill(child, SIGKILL);
        // The child must be gone before the save is opened again, as its file locks go with it.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only after the kill and the wait, so a failed check leaves no child behind.
        ASSERT_EQ(got, 1);
        ASSERT_EQ(report, 'S') << "the child could not open the save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        // A killed writer must not make the save look damaged; a damaged one would be moved aside.
        EXPECT_EQ(opened.movedAside, "");
        EXPECT_EQ(opened.store->GetString("LastRound", ""), std::to_string(round));
        // All rounds use the same file, so earlier ones are checked again: the last round looks at
        // 6 * 20 = 120 keys.
        for (int r = 0; r <= round; ++r)
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(opened.store->GetInt("Round" + std::to_string(r) + "_" + std::to_string(i), -1),
                          r * 100 + i);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveDurabilityTest, CheckpointMovesEverythingIntoTheMainFileAndEmptiesTheWal) {
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    for (int i = 0; i < 3000; ++i)
        opened.store->SetInt("Key" + std::to_string(i), i);
    opened.store->Checkpoint();
    // The journal has to be cut to nothing, not just copied over.
    EXPECT_EQ(std::filesystem::file_size(Companion(path, "-wal")), 0u);

    // The main file alone, copied while the store is still open, holds every value.
    const std::filesystem::path copy = dir / "copy.db";
    std::filesystem::copy_file(path, copy);
    {
        RawDb raw(copy);
        EXPECT_EQ(raw.Text("SELECT count(*) FROM kv"), "3000");
        EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Key2999'"), "2999");
    }
    opened.store.reset();
    // SQLite removes both companions when the last connection closes cleanly, which leaves the
    // save as a single file.
    EXPECT_FALSE(std::filesystem::exists(Companion(path, "-wal")));
    EXPECT_FALSE(std::filesystem::exists(Companion(path, "-shm")));
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv"), "3000");
}

TEST_F(SaveDurabilityTest, BackgroundCheckpointMovesCommitsIntoTheMainFileUnasked) {
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    // Only a checkpoint writes the main file of a WAL database, so the marker showing up there proves one
    // ran.
    const std::string marker = "marker-5f3c9a1e-only-in-this-value";
    opened.store->SetString("Marker", marker);
    // However long the checkpoint thread takes on this machine (one that never runs hangs the test until
    // its time-out).
    while (ReadBytes(path).find(marker) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace engine::test
