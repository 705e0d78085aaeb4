// The save under a failing disk: writes, syncs and opens that fail at every step of a short session, a disk
// that stays full, the file taken away while the game runs. The file is never damaged, each kind of failure
// is logged once, the game plays on from memory, and the next save that works stores everything.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "FaultyVfs.h"
#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace engine::test {
namespace {

using Op = FaultyVfs::Op;
using Values = std::map<std::string, std::string>;

// Each test gets its own directory and one fault-injecting file layer, on which a fault is armed
// with FailAt and lifted with Heal. Members are built in the order written, so path can be derived
// from dir, and vfs is gone before the directory is.
class SaveFaultsTest : public ::testing::Test {
protected:
    // The check is an EXPECT because ASSERT macros can only stand in functions returning void. A
    // failed open is therefore recorded and null goes back to the caller.
    std::unique_ptr<SqliteKeyValueStore> Open() {
        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    // A short session: purchases of a few keys each, lone sets, a checkpoint, a deletion. Returns what the
    // game holds at the end.
    static Values PlaySession(SqliteKeyValueStore& store) {
        Values held;
        // Every value goes to the store and into held, so the map says what the store must answer,
        // even when the disk refused the write.
        auto set = [&](const std::string& key, const std::string& value) {
            store.SetString(key, value);
            held[key] = value;
        };
        // Later steps overwrite earlier ones. After step 11 Gold is "989", Diamond "61" and
        // Factory1_Coin "110"; the floor keys cycle through 1 to 4, so 1_Floor_1 was last set by
        // step 8 and 1_Floor_4 by step 11.
        for (int step = 0; step < 12; ++step) {
            {
                KeyValueStore::Transaction purchase(store);
                set("Gold", std::to_string(1000 - step));
                set("Diamond", std::to_string(50 + step));
                set("1_Floor_" + std::to_string(step % 4 + 1), std::to_string(step));
                set("OfflineDate", std::to_string(1'700'000'000 + step));
                // The result is ignored on purpose: with a fault armed the commit may fail, and
                // the session has to carry on as the game would.
                purchase.Commit();
            }
            set("Factory1_Coin", std::to_string(step * 10));
            // Checkpointing in the middle puts writes both before and after it, so a numbered
            // fault can also strike around the checkpoint.
            if (step == 6) store.Checkpoint();
        }
        // Some callers store Ticket beforehand and others do not, so this deletes a real row in
        // the first case and an absent key in the second.
        store.DeleteKey("Ticket");
        held.erase("Ticket");
        return held;
    }
    // The save as a fresh run finds it: sound, and holding exactly these values.
    void ExpectSaveHolds(const Values& values) {
        {
            // The raw connection has a scope of its own so that it is closed before the store
            // opens the same file.
            RawDb raw(path);
            EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        }
        auto store = Open();
        ASSERT_TRUE(store);
        // The default "(absent)" tells a lost key apart from one stored with an empty text.
        for (const auto& [key, value] : values)
            EXPECT_EQ(store->GetString(key, "(absent)"), value) << key;
        EXPECT_FALSE(store->HasKey("Ticket"));
    }

    TempDir dir;
    std::filesystem::path path = dir / "save.db";
    FaultyVfs vfs;
};

// Works in two passes: a healthy session is run to count its writes, then the session is repeated
// once for each write number, with that write failing.
TEST_F(SaveFaultsTest, AWriteFailingAtAnyStepIsLoggedOnceAndStoredByTheNextSave) {
    long writes = 0;
    {
        auto store = Open();
        store->SetInt("Ticket", 1);
        // Taking the count here leaves out the writes made by opening the store and storing
        // Ticket. The difference is read before the store closes, so closing is not counted
        // either.
        const long before = vfs.Calls(Op::Write);
        PlaySession(*store);
        writes = vfs.Calls(Op::Write) - before;
    }
    // Without this check a count of zero would skip the loop below and the test would pass having
    // tried nothing.
    ASSERT_GT(writes, 10);
    for (long n = 1; n <= writes; ++n) {
        SCOPED_TRACE("write #" + std::to_string(n) + " fails");
        // Every round starts from an empty directory. remove_all deletes the directory itself too,
        // so it has to be made again before the store opens.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Values held;
        {
            auto store = Open();
            // Stored before the fault is armed, so the deletion at the end of the session has a
            // real row to remove and ExpectSaveHolds can notice if it comes back.
            store->SetInt("Ticket", 1);
            LogCapture log;
            vfs.FailAt(Op::Write, n);
            held = PlaySession(*store);
            vfs.Heal();
            // The next save step: it works, and takes everything memory held.
            store->SetString("CountMinute", "1");
            held["CountMinute"] = "1";
            EXPECT_EQ(store->UnsavedCount(), 0u);
            EXPECT_LE(log.Count(LogLevel::Error), 2) << "one line per kind of failure";
            // The recovery line is only demanded when an error was logged and the file layer did
            // fail a call; otherwise there is nothing to recover from.
            if (log.Count(LogLevel::Error) > 0 && vfs.Failures() > 0) {
                EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"))
                    << "and one when writing works again";
            }
        }
        ExpectSaveHolds(held);
    }
}

TEST_F(SaveFaultsTest, AFullDiskIsReportedOnceWhileTheGamePlaysOnFromMemory) {
    auto store = Open();
    store->SetInt("Ticket", 1);
    LogCapture log;
    // The last argument makes the failure persist: from the first write on, the disk keeps
    // refusing until Heal.
    vfs.FailAt(Op::Write, 1, true);
    const Values held = PlaySession(*store);
    EXPECT_LE(log.Count(LogLevel::Error), 2) << "a line for the writes, one for the checkpoint, none per key";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "playing on from memory"));
    for (const auto& [key, value] : held)
        EXPECT_EQ(store->GetString(key, ""), value) << key;
    // Shows that the disk really refused something; on a healthy disk the checks above would hold
    // as well.
    EXPECT_GT(store->UnsavedCount(), 0u);

    vfs.Heal();
    // Cleared so that the counts below cover the recovery alone.
    log.Clear();
    {
        KeyValueStore::Transaction save(*store);
        store->SetString("CountMinute", "2");
        // One successful commit has to store its own key and the whole backlog, which is why the
        // unsaved count must drop to zero straight after it.
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));
    store.reset();
    Values all = held;
    all["CountMinute"] = "2";
    ExpectSaveHolds(all);
}

// Once the checkpoint thread has copied the whole journal, the next commit would start the journal over
// and sync its new header; the checkpoint thread does that itself, so the game's commits never sync.
TEST_F(SaveFaultsTest, ACommitAfterTheCheckpointCaughtUpNeverSyncsOnTheGamesThread) {
    auto store = Open();
    store->SetString("Gold", "1");
    // However long the checkpoint thread takes on this machine (a thread that never gets there hangs the
    // test until its time-out).
    bool restarted = false;
    // Waits for the wal_restarts row, which marks that the journal was started over. The
    // connection is opened afresh in each pass, so no reader lingers on the file, since an open
    // read can keep SQLite from restarting the journal.
    while (!restarted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RawDb raw(path);
        restarted = !raw.Text("SELECT value FROM meta WHERE key = 'wal_restarts'").empty();
    }
    // The count is per thread, so syncs made by the checkpoint thread do not disturb it, and it is
    // taken after the wait so that those made while opening are left out.
    const long before = FaultyVfs::SyncsOnThisThread();
    for (int i = 0; i < 3; ++i) {
        KeyValueStore::Transaction purchase(*store);
        store->SetString("Gold", std::to_string(10 + i));
        store->SetInt("1_Floor_1", i);
        ASSERT_TRUE(purchase.Commit());
    }
    EXPECT_EQ(FaultyVfs::SyncsOnThisThread(), before);
    // The last pass has i = 2, hence 10 + 2.
    EXPECT_EQ(store->GetString("Gold", ""), "12");
}

TEST_F(SaveFaultsTest, FailingSyncsNeverDamageTheFile) {
    for (long n = 1; n <= 6; ++n) {
        SCOPED_TRACE("sync #" + std::to_string(n) + " fails");
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Values held;
        {
            auto store = Open();
            vfs.FailAt(Op::Sync, n);
            held = PlaySession(*store);
            // In WAL mode syncs belong mostly to checkpoints, so this explicit one gives the armed
            // fault another place to strike.
            store->Checkpoint();
            // Healed before the scope closes the store. No further save follows, yet
            // ExpectSaveHolds wants every value on disk, so the close must be able to write.
            vfs.Heal();
        }
        ExpectSaveHolds(held);
    }
}

TEST_F(SaveFaultsTest, AnOpenThatFailsLeavesTheSaveAsItWas) {
    Values held;
    {
        auto store = Open();
        held = PlaySession(*store);
    }
    for (long n = 1; n <= 6; ++n) {
        SCOPED_TRACE("open #" + std::to_string(n) + " fails");
        LogCapture log;
        vfs.FailAt(Op::Open, n);
        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
        // Open may still succeed with a fault armed, for instance when it makes fewer than n
        // opens, so the error text is only checked when no store came back.
        if (!opened.store) {
            EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        }
        EXPECT_EQ(opened.movedAside, "") << "a file that cannot be opened is not a damaged one";
        // A store that did open is closed first, so that ExpectSaveHolds reads the save with no
        // other store on it.
        opened.store.reset();
        vfs.Heal();
        ExpectSaveHolds(held);
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Uses no fault-injecting layer: the trouble here comes from real file operations on the path of
// an open save.
class SaveTakenAwayTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "save.db";
};

TEST_F(SaveTakenAwayTest, ADeletedSaveIsSaidOnceAndWrittenAgainWithEveryValue) {
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    auto& store = *opened.store;
    store.SetString("Gold", "10");
    LogCapture log;
    // On a POSIX system this only removes the name. Writes through the store's open descriptors
    // would keep succeeding into a file nobody can find, so the store has to notice the loss
    // itself.
    std::filesystem::remove(path);
    for (int i = 0; i < 3; ++i) {
        KeyValueStore::Transaction save(store);
        store.SetString("Diamond", std::to_string(i));
        save.Commit();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "deleted"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "again"));
    // A set after the recovery must land in the new file, not in the deleted one.
    store.SetString("Level", "3");
    opened.store.reset();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    // Gold was stored before the deletion and never set again, so finding it shows that the new
    // file received every value and not just the later changes.
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Gold'"), "10");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Diamond'"), "2");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Level'"), "3");
}

TEST_F(SaveTakenAwayTest, ASaveReplacedByADirectoryKeepsItsProgressBesideIt) {
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    auto& store = *opened.store;
    store.SetString("Gold", "10");
    LogCapture log;
    std::filesystem::remove(path);
    // With a directory in its place the save cannot be written again under its own name, unlike in
    // the deletion test above.
    std::filesystem::create_directory(path);
    for (int i = 0; i < 3; ++i) {
        KeyValueStore::Transaction save(store);
        store.SetString("Diamond", std::to_string(i));
        save.Commit();
        // Checkpoints run into the missing file as well, and must not add error lines of their
        // own.
        store.Checkpoint();
    }
    EXPECT_EQ(store.GetString("Diamond", ""), "2") << "the game plays on";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once, not at every save";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "replaced"));
    opened.store.reset();
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "what took the place is left alone";
    std::filesystem::path kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // rfind with position 0 is a prefix test: it matches only names that begin with this text,
        // whatever follows it.
        if (entry.path().filename().string().rfind("save.db.recovered-", 0) == 0) kept = entry.path();
    }
    ASSERT_FALSE(kept.empty());
    // The player's progress is under a new name, so the log has to give the full path for anyone
    // to find it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, kept.string()));
    RawDb raw(kept);
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Diamond'"), "2");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Gold'"), "10");
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A real full disk: a small tmpfs, where the test may mount one (root with the right to mount).
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mount covers the test's own directory, so filling it cannot touch the rest of the
        // machine. At 512k it holds at most 128 blocks of 4096 bytes.
        if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        m_mounted = true;
    }
    // GoogleTest calls this even when SetUp skipped, hence the flag. The store is a local of the
    // test body and already closed here, and the unmount comes before dir is destroyed.
    void TearDown() override {
        if (m_mounted) ::umount(dir.path().c_str());
    }
    // Fills what is left of the disk with one file.
    void Fill() {
        std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        // Each block is flushed at once, because fwrite alone may only fill the stdio buffer and
        // report success. The loop ends at the first short write or failed flush.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    TempDir dir;
    std::filesystem::path path = dir / "save.db";

private:
    bool m_mounted = false;
};

TEST_F(FullDiskTest, AFullDiskIsSaidOnceAndEverythingIsStoredOnceThereIsRoomAgain) {
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    SqliteKeyValueStore& store = *opened.store;
    store.SetString("Gold", "1");
    LogCapture log;
    Fill();
    const std::string big(3000, 'b');  // enough new pages that the journal must grow
    // The 40 notes come to 120000 bytes, against 524288 on the whole disk: too much while the
    // filler is there, but not once it is removed. Gold is overwritten in each pass and ends as
    // "39".
    for (int i = 0; i < 40; ++i) {
        KeyValueStore::Transaction save(store);
        store.SetString("Gold", std::to_string(i));
        store.SetString("Note" + std::to_string(i), big);
        save.Commit();
    }
    EXPECT_GT(store.UnsavedCount(), 0u) << "the disk should have refused something";
    EXPECT_LE(log.Count(LogLevel::Error), 2) << "not one line per key or per save";
    EXPECT_EQ(store.GetString("Gold", ""), "39") << "the game plays on from memory";
    std::filesystem::remove(dir / "filler");
    log.Clear();
    // A single set outside any transaction is enough to bring the backlog to disk.
    store.SetString("Diamond", "5");
    EXPECT_EQ(store.UnsavedCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));
    opened.store.reset();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Gold'"), "39");
    // Counts the notes in the file itself, so a note lost from any of the refused commits would
    // show.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv WHERE key LIKE 'Note%'"), "40");
}

}  // namespace
}  // namespace engine::test
