/*
 * Puts damaged bytes where a save belongs, opens a SqliteKeyValueStore on them, and checks that
 * the old bytes turn up under a new name while a fresh, usable store takes over the path. The
 * fixture supplies the temporary directory, the fixed clock that makes the new name predictable,
 * and the log capture. Its helpers build a real save to damage and probe the store that replaces
 * it. The last test is the counter-case: a sound save must open in place with its values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SaveTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace engine::test {
namespace {

constexpr int64_t kNowSeconds = 1'766'440'000;
constexpr int kPageSize = 4096;

// A damaged save is moved aside under the time it was found, so the clock is fixed.
class DamagedSaveTest : public ::testing::Test {
public:
    // The bytes of a real save holding enough keys to span several pages, closed cleanly.
    std::string RealSaveBytes() {
        const std::filesystem::path scratch = dir / "scratch.db";
        {
            // Leaving this scope closes the store before the file is read; in WAL mode the newest
            // rows may otherwise still sit in the -wal file.
            SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(scratch);
            EXPECT_TRUE(opened.store) << opened.error;
            for (int i = 0; i < 600; ++i)
                opened.store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
        }
        std::string bytes = ReadBytes(scratch);
        std::filesystem::remove(scratch);
        // The damage cases need pages to spare: with nine pages, the one overwritten below has
        // index 7, well away from the first.
        EXPECT_GT(bytes.size(), 8u * kPageSize);
        return bytes;
    }

    // The suffix follows the time, giving save.db.corrupt-1766440000-wal, so SQLite's rule of main
    // name plus suffix still holds for the moved files.
    std::string MovedName(const char* suffix = "") const {
        return path.string() + ".corrupt-" + std::to_string(kNowSeconds) + suffix;
    }

    void ExpectFreshWorkingStoreAtThePath(SqliteKeyValueStore& store) {
        EXPECT_EQ(store.Path(), path);
        // Key1 is among the keys RealSaveBytes writes, so finding it would mean rows leaked over
        // from the damaged save.
        EXPECT_FALSE(store.HasKey("Key1"));
        store.SetInt("Gold", 9);
        EXPECT_EQ(store.GetInt("Gold", 0), 9);
    }

    TempDir dir;
    std::filesystem::path path = dir / "save.db";
    // The clock counts nanoseconds; the odd 123,456,789 checks that the name keeps whole seconds
    // only.
    FakeClock clock{kNowSeconds * 1'000'000'000LL + 123'456'789};
    ScopedClock scopedClock{clock};
    LogCapture log;
};

TEST_F(DamagedSaveTest, DamagedFileIsMovedAsideUntouchedAndAFreshSaveStarts) {
    struct Case {
        const char* name;
        std::function<std::string(DamagedSaveTest&)> bytes;
    };
    const Case cases[] = {
        {"text", [](DamagedSaveTest&) { return std::string("this is not a database\n"); }},
        {"two bytes", [](DamagedSaveTest&) { return std::string("\x01\x02"); }},
        {"zeros", [](DamagedSaveTest&) { return std::string(2 * kPageSize, '\0'); }},
        {"save cut after its first page",
         [](DamagedSaveTest& t) { return t.RealSaveBytes().substr(0, kPageSize); }},
        {"save with a page overwritten",
         [](DamagedSaveTest& t) {
             std::string bytes = t.RealSaveBytes();
             // The second-to-last page is hit, so the file header on the first page stays valid
             // and cannot give the damage away.
             const size_t page = bytes.size() / kPageSize - 2;
             bytes.replace(page * kPageSize, 64, std::string(64, '\xff'));
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string garbage = c.bytes(*this);
        WriteBytes(path, garbage);
        log.Clear();

        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(opened.movedAside, MovedName());
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(MovedName()) == garbage) << "the moved file differs";
        // The moved name starts with the path too; the trailing space makes this match the
        // original path itself.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string() + " "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, MovedName()));
        ExpectFreshWorkingStoreAtThePath(*opened.store);

        // Every case runs in the same fixed second, so the moved files must go or the next case
        // would find its expected name taken.
        opened.store.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(MovedName(suffix));
    }
}

TEST_F(DamagedSaveTest, CompanionFilesMoveAlongKeepingTheirSuffix) {
    WriteBytes(path, "garbage main file");
    WriteBytes(Companion(path, "-wal"), "garbage wal");
    WriteBytes(Companion(path, "-shm"), std::string(32768, '\x5a'));

    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(ReadBytes(MovedName()), "garbage main file");
    EXPECT_EQ(ReadBytes(MovedName("-wal")), "garbage wal");
    // SQLite can rebuild the -shm from the -wal, so only its presence is checked, not its bytes.
    EXPECT_TRUE(std::filesystem::exists(MovedName("-shm")));
    ExpectFreshWorkingStoreAtThePath(*opened.store);
}

TEST_F(DamagedSaveTest, SecondDamagedSaveInTheSameSecondKeepsTheFirstCopy) {
    WriteBytes(path, "first garbage");
    SqliteKeyValueStore::OpenResult first = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(first.store) << first.error;
    first.store.reset();

    WriteBytes(path, "second garbage");
    SqliteKeyValueStore::OpenResult second = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(second.store) << second.error;
    EXPECT_EQ(first.movedAside, MovedName());
    // How the second name differs is left open; it only has to be another one, with both copies
    // intact.
    EXPECT_NE(second.movedAside, first.movedAside);
    EXPECT_EQ(ReadBytes(first.movedAside), "first garbage");
    EXPECT_EQ(ReadBytes(second.movedAside), "second garbage");
}

TEST_F(DamagedSaveTest, SoundSaveIsNeverMovedAside) {
    WriteBytes(path, RealSaveBytes());
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.movedAside, "");
    EXPECT_EQ(opened.store->GetString("Key599", ""), std::string(40, 'v'));
    EXPECT_FALSE(std::filesystem::exists(MovedName()));
}

}  // namespace
}  // namespace engine::test
