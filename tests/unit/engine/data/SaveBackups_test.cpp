/*
 * Exercises the daily copies of a save, the copies made before a change, and the replacement of
 * all of a save's entries. The tests run on real database files in a temporary directory and read
 * each copy back as a snapshot to compare its entries. Times are passed in and not taken from the
 * clock, which makes the dates and stamps in the ids predictable. Copies are also made while a
 * store has the save open, so they must include what it wrote last.
 */
#include "engine/data/SaveBackups.h"

#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "engine/data/SaveSnapshot.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace engine {
namespace {

using test::TempDir;

constexpr int64_t kDay = 24 * 3600;
// Noon, so that any time zone of the test machine keeps the date.
constexpr int64_t kNoon = 1798200000 - 1798200000 % kDay + 12 * 3600;

class SaveBackupsTest : public ::testing::Test {
protected:
    // A failed open marks the test as failed but doesn't stop it; the caller then gets a null
    // store.
    std::unique_ptr<SqliteKeyValueStore> Open() {
        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(save);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    // An unreadable file gives an empty list and a recorded failure, so the comparison after it
    // fails too and doesn't crash.
    std::vector<SaveEntry> Entries(const std::filesystem::path& file) {
        std::string error;
        std::optional<SaveSnapshot> s = ReadSaveSnapshot(file, error);
        EXPECT_TRUE(s) << error;
        return s ? s->entries : std::vector<SaveEntry>{};
    }
    TempDir dir;
    // Built from `dir`, so it has to be declared after it.
    std::filesystem::path save = dir / "save.db";
};

TEST_F(SaveBackupsTest, TheFirstStartOfEachDayKeepsOneCopyAndTheLastSevenDaysStay) {
    auto store = Open();
    std::vector<std::string> dates;
    for (int day = 0; day < 9; ++day) {
        store->SetString("Gold", std::to_string(100 * day));
        // The second start comes 60 seconds later and must find the day's copy already made. The
        // changed Gold in between would show up in the copy if that start wrote it again.
        for (int start = 0; start < 2; ++start) {
            bool made = false;
            std::string error;
            ASSERT_TRUE(MakeDailyBackup(save, kNoon + day * kDay + start * 60, made, error)) << error;
            EXPECT_EQ(made, start == 0) << "day " << day;
            store->SetString("Gold", "later the same day");
        }
        dates.push_back(LocalDateText(kNoon + day * kDay));
    }
    const std::vector<SaveBackup> backups = ListSaveBackups(save);
    // Nine days were copied and seven stay, so days 0 and 1 are gone. The list runs from old to
    // new: backups[0] is day 2, with Gold at "200".
    ASSERT_EQ(backups.size(), 7u);
    for (size_t i = 0; i < backups.size(); ++i) {
        EXPECT_EQ(backups[i].id, dates[i + 2]);
        EXPECT_TRUE(backups[i].daily);
        // Each copy holds the save as the day's first start found it.
        const std::vector<SaveEntry> entries = Entries(backups[i].file);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].value, SaveValue(std::to_string(100 * (i + 2))));
    }
    // Access is for the owner alone. The mask leaves only the ordinary permission bits to compare.
    EXPECT_EQ(std::filesystem::status(BackupDir(save)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(SaveBackupsTest, AFreshSaveIsNotCopied) {
    // The returned store is dropped at once, which leaves a save file without entries.
    Open();
    // Starts as true, so the check below shows that the call itself set it to false. Having
    // nothing to copy counts as success.
    bool made = true;
    std::string error;
    ASSERT_TRUE(MakeDailyBackup(save, kNoon, made, error)) << error;
    EXPECT_FALSE(made);
    EXPECT_TRUE(ListSaveBackups(save).empty());
}

TEST_F(SaveBackupsTest, CopiesBeforeAChangeNeverReplaceOneAnotherAndKeepTheirOwnSeven) {
    auto store = Open();
    bool made = false;
    std::string error;
    store->SetInt("CEOLv_1", 1);
    ASSERT_TRUE(MakeDailyBackup(save, kNoon, made, error)) << error;
    std::vector<std::string> ids;
    for (int i = 0; i < 9; ++i) {
        // The value changes before each copy, so every copy can be told from its neighbours: 10
        // for the first, 18 for the ninth.
        store->SetInt("CEOLv_1", 10 + i);
        // All in the same second: each takes the next free one.
        std::optional<SaveBackup> b = MakeChangeBackup(save, kNoon, error);
        ASSERT_TRUE(b) << error;
        EXPECT_FALSE(b->daily);
        ids.push_back(b->id);
        EXPECT_EQ(Entries(b->file), (std::vector<SaveEntry>{{"CEOLv_1", int32_t{10 + i}}}));
    }
    EXPECT_EQ(ids[0], LocalStampText(kNoon));
    EXPECT_EQ(ids[1], LocalStampText(kNoon + 1));
    const std::vector<SaveBackup> backups = ListSaveBackups(save);
    // Of the nine change copies ids[0] and ids[1] are dropped, so ids[2] follows the day's copy in
    // the list. The two kinds are counted apart: nine changes didn't push the daily copy out.
    ASSERT_EQ(backups.size(), 8u);  // the day's copy and the last seven changes
    EXPECT_EQ(backups[0].id, LocalDateText(kNoon));
    EXPECT_EQ(backups[1].id, ids[2]);
    EXPECT_EQ(backups.back().id, ids.back());
    ASSERT_TRUE(FindSaveBackup(save, ids.back()));
    EXPECT_FALSE(FindSaveBackup(save, ids[0]));
}

TEST_F(SaveBackupsTest, AReplacementIsWholeOrNothing) {
    auto store = Open();
    store->SetString("Gold", "5");
    store->SetInt("Grade", 3);
    // Closed first, so no store holds the save open while its entries are replaced.
    store.reset();
    std::string error;
    // Two rows under one key break the table's key: the whole replacement is undone.
    EXPECT_FALSE(ReplaceSaveEntries(save, {{"A", int32_t{1}}, {"A", int32_t{2}}}, error));
    EXPECT_NE(error.find("key \"A\""), std::string::npos) << error;
    const std::vector<SaveEntry> kept = {{"Gold", std::string("5")}, {"Grade", int32_t{3}}};
    EXPECT_EQ(Entries(save), kept);
    // Grade is left out on purpose: a replacement doesn't merge, so a key missing from the new
    // list must be gone afterwards.
    const std::vector<SaveEntry> next = {{"Gold", std::string("9")}, {"HighScore", 2.5}};
    ASSERT_TRUE(ReplaceSaveEntries(save, next, error)) << error;
    EXPECT_EQ(Entries(save), next);
    // The entry was written as a double and is read as a float; 2.5 is exact in both, so plain
    // equality works.
    EXPECT_EQ(Open()->GetFloat("HighScore", 0), 2.5f);
}

// The two failures have to be told apart: first there is no file at all, then there is one with
// other bytes in it, whose error names the file.
TEST_F(SaveBackupsTest, ADamagedOrMissingSaveIsNotReadAsASnapshot) {
    std::string error;
    EXPECT_FALSE(ReadSaveSnapshot(save, error));
    EXPECT_NE(error.find("there is no save file"), std::string::npos) << error;
    test::WriteBytes(save, "not a database at all, just text that is long enough to be looked at");
    EXPECT_FALSE(ReadSaveSnapshot(save, error));
    EXPECT_NE(error.find("save.db"), std::string::npos) << error;
}

// An id is a date of ten characters, or such a date followed by a hyphen and six digits of time.
// Near misses fail: a one-digit day, a time without seconds, slashes as separators.
TEST(SaveBackupIds, DatesAndStampsOnly) {
    EXPECT_TRUE(IsBackupId("2026-12-25"));
    EXPECT_TRUE(IsBackupId("2026-12-25-093000"));
    EXPECT_FALSE(IsBackupId("2026-12-2"));
    EXPECT_FALSE(IsBackupId("../../etc/x"));
    EXPECT_FALSE(IsBackupId("2026-12-25-0930"));
    EXPECT_FALSE(IsBackupId("2026/12/25"));
}

}  // namespace
}  // namespace engine
