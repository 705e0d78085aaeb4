// The save commands of the real executable: export, import, backups, restore, and the advice after a
// damaged save.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SaveTransfer.h"
#include "engine/data/SaveBackups.h"
#include "engine/data/SaveLock.h"
#include "engine/data/SaveSnapshot.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "game/model/SaveKeys.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using test_support::RunResult;

// Runs the save commands of the real executable against files in a temporary folder, and reads the
// results back through the engine's own store, snapshot and backup functions. A test usually seeds
// a save, lets the game play on it briefly, runs one command, then compares entries, raw bytes or
// the number of backups. The clock is fixed for each run, so that the dates in backup names and
// messages can be predicted. Refusals are held to a strict rule: the reason is told and the save
// stays as it was.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns and a run reads it.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Puts a fresh checksum on an edited export, so that the import gets past the checksum and has to
// judge the edited value itself. The search goes from the end, because the checksum line comes
// last and covers the text before it.
std::string Resealed(const std::string& text) {
    const size_t at = text.rfind("checksum crc32 ");
    const std::string body = text.substr(0, at);
    // Eight hex digits and the closing zero. The format pads on the left, so a checksum of 0x1a2b
    // is written 00001a2b.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", app::Crc32(body));
    return body + "checksum crc32 " + hex + "\n";
}

// Changes the first match only. A text that is not found fails the test; otherwise a case could
// pass or fail on an export that was never damaged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Gives each test its own folder and save path, a fixed clock, and helpers to run a command, seed
// a save and read one back. The folder has to be declared before the path that is built from it.
class SaveToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // Every run's clock starts at kStart (and moves with its frames only): backups get known dates.
        ::setenv("STACKWORKS_TEST_CLOCK", std::to_string(kStart).c_str(), 1);
    }
    // The variable belongs to the whole test process, so left set it would also fix the clock of
    // runs started by later tests.
    void TearDown() override { ::unsetenv("STACKWORKS_TEST_CLOCK"); }
    static constexpr int64_t kStart = 1'800'000'000;
    // The save path goes after the command's own words, so the caller passes everything except
    // --save.
    RunResult Run(const std::string& args, const fs::path& savePath) {
        return test_support::RunStackworks(args + " --save " + savePath.string());
    }
    // A save some way into the game, then a short run so that the game adds everything it writes itself.
    void Seed(const fs::path& savePath) {
        {
            // The inner block closes the store before the game is started on the same file.
            auto opened = engine::SqliteKeyValueStore::Open(savePath);
            ASSERT_TRUE(opened.store) << opened.error;
            engine::SqliteKeyValueStore& s = *opened.store;
            s.SetString(SaveKeys::Gold.Key(), "123456789");
            s.SetString(SaveKeys::Diamond.Key(), "42");
            s.SetInt(SaveKeys::FloorLevel.Key(1, 1), 25);
            s.SetInt(SaveKeys::FloorLevel.Key(1, 2), 3);
            s.SetInt(SaveKeys::CEOLevel.Key(1), 2);
            s.SetInt(SaveKeys::HireCEOCount.Key(), 1);
            s.SetInt(SaveKeys::BoostBackpack.Key(1), 4);
            s.SetInt(SaveKeys::UnLockItem.Key(2), 1);
            s.SetInt(SaveKeys::Grade.Key(), 4);
            s.SetFloat(SaveKeys::HighScore.Key(), 12.5f);
        }
        // At 0.05 seconds a frame, 120 frames make six seconds of play. This run also leaves the
        // day's first backup, which later tests rely on.
        const RunResult r = Run("--headless --frames 120 --dt 0.05", savePath);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    std::vector<engine::SaveEntry> Entries(const fs::path& savePath) {
        std::string error;
        const auto snapshot = engine::ReadSaveSnapshot(savePath, error);
        EXPECT_TRUE(snapshot) << error;
        return snapshot ? snapshot->entries : std::vector<engine::SaveEntry>{};
    }
    // Computed from the same start time that the runs are given, so it matches the date in their
    // backup names and messages.
    static std::string Today() { return engine::LocalDateText(kStart); }
    test_support::TempDir dir;
    fs::path save = dir / "save.db";
};

TEST_F(SaveToolsTest, AnExportImportsBackIntoAnIdenticalStore) {
    Seed(save);
    const std::vector<engine::SaveEntry> before = Entries(save);
    // Seed stores ten values itself, so more than 40 shows that the game added its own and the
    // round trip covers those too.
    ASSERT_GT(before.size(), 40u);
    // Both written forms are tried, the default one and the single line. The import is given no
    // flag for either and has to tell them apart by the text.
    for (const char* form : {"", " --line"}) {
        const fs::path file = dir / "export.txt";
        RunResult r = Run(std::string("save export ") + file.string() + form, save);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Another machine: a fresh save there.
        const fs::path other = dir / (std::string("other") + (*form ? "-line" : "") + ".db");
        r = Run("save import " + file.string(), other);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(Entries(other), before) << form;
        // Back into the same save: nothing changes, and the save as it was is kept.
        r = Run("save import " + file.string(), save);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The message has to offer the way back. The dash after the date belongs to a backup made
        // before a change, whose name goes on after the date; the day's own backup is named by the
        // date alone.
        EXPECT_NE(r.output.find("stackworks save restore " + Today() + "-"), std::string::npos) << r.output;
        EXPECT_EQ(Entries(save), before);
    }
    // The imported save plays.
    const RunResult r = Run("--headless --frames 30", dir / "other.db");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(SaveToolsTest, ADamagedExportIsRefusedWithItsReasonAndTheSaveStaysByteForByte) {
    Seed(save);
    const fs::path good = dir / "good.txt";
    ASSERT_EQ(Run("save export " + good.string(), save).exitCode, 0);
    const std::string text = ReadAll(good);
    // The whole entry is matched, because the bare number could also turn up under another key.
    const std::string gold = "{\"key\":\"Gold\",\"kind\":\"string\",\"value\":\"123456789\"}";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Some edits are resealed and some not, depending on which check should answer. The wrong kind
    // and the negative gold carry a correct checksum, so their values get refused; the header edit
    // does not, so the header has to be checked first. The checksum line is 24 characters long
    // with its newline, so cutting 30 removes it and the end of the line before.
    const std::vector<Case> cases = {
        {"checksum", Replaced(text, "123456789", "923456789"), "the checksum does not match the values"},
        {"header", Replaced(text, "stackworks-save 1", "stackworks-sav 1"), "line 1: not a Stackworks save"},
        {"wrong kind",
         Resealed(Replaced(text, "\"kind\":\"int\",\"value\":25", "\"kind\":\"float\",\"value\":25")),
         "key \"1_Floor_1\" should be an int, not a float"},
        {"negative gold", Resealed(Replaced(text, gold, Replaced(gold, "123456789", "-5"))),
         "key \"Gold\" must not be negative"},
        {"truncated", text.substr(0, text.size() - 30), "cut short"},
        {"huge", text + std::string(app::kMaxSaveTextBytes, ' '), "more than a save's text can"},
    };
    const std::string saveBytes = ReadAll(save);
    // SQLite can keep recent changes in the -wal file while the main file stays the same, so both
    // are compared. A missing file reads as empty, so a save without one compares equal too.
    const std::string walBytes = ReadAll(save.string() + "-wal");
    // Not zero, since the seeding run has already made the day's backup. What counts is that a
    // refused import adds none.
    const size_t backups = engine::ListSaveBackups(save).size();
    for (const Case& c : cases) {
        const fs::path file = dir / "damaged.txt";
        WriteAll(file, c.text);
        const RunResult r = Run("save import " + file.string(), save);
        EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find("the save was not changed"), std::string::npos) << c.what;
        EXPECT_EQ(ReadAll(save), saveBytes) << c.what;
        EXPECT_EQ(ReadAll(save.string() + "-wal"), walBytes) << c.what;
        EXPECT_EQ(engine::ListSaveBackups(save).size(), backups) << c.what;
    }
}

// A save the game itself would read with repairs (a 1 MB user id, a floor above the top level) exports as the
// game reads it, saying so, and that export imports: export and import keep the same rules.
TEST_F(SaveToolsTest, ADamagedValueIsExportedAsTheGameReadsItSoThatTheExportImports) {
    const std::string floor = SaveKeys::FloorLevel.Key(1, 1);
    {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString(SaveKeys::Gold.pattern, "1500");
        // 1 << 20 is the 1048576 named in the expected message. A text over the limit is left out,
        // whereas the floor above its top is exported as 25.
        opened.store->SetString(SaveKeys::UserID.pattern, std::string(1 << 20, 'u'));
        opened.store->SetInt(floor, 99999);
    }
    const fs::path file = dir / "export.txt";
    RunResult r = Run("save export " + file.string(), save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(
                  "key \"VELK_ANALYTICS_USER_IDENTIFIER\" holds 1048576 characters, more than 64: left out"),
              std::string::npos)
        << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("key \"1_Floor_1\" must be at most 25: exported as the game reads it"),
              std::string::npos)
        << r.output.substr(0, 2000);

    const fs::path other = dir / "other.db";
    r = Run("save import " + file.string(), other);
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    const std::vector<engine::SaveEntry> imported = Entries(other);
    // Exactly two entries, in key order. No game has run on either save, so nothing else was
    // added, and the user id must be absent and not shortened.
    const std::vector<engine::SaveEntry> expected = {
        {floor, int32_t{25}}, {std::string(SaveKeys::Gold.pattern), std::string("1500")}};
    EXPECT_EQ(imported, expected);
}

// Restore applies the rules of loading too: a backup holding a value the game would repair is refused.
TEST_F(SaveToolsTest, ABackupWithADamagedValueIsNotRestored) {
    Seed(save);
    const std::string saveBytes = ReadAll(save);
    const fs::path damaged = dir / "damaged.db";
    {
        // The damaged save is built in a file of its own, so the seeded one stays untouched until
        // the restore is tried.
        auto opened = engine::SqliteKeyValueStore::Open(damaged);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt(SaveKeys::FloorLevel.Key(1, 1), 99999);
    }
    std::error_code ec;
    fs::create_directories(engine::BackupDir(save), ec);
    std::string error;
    // The file is placed straight into the backup folder under a day's name, which is how the
    // command below finds it as 2020-01-02.
    ASSERT_TRUE(engine::CopySaveFile(damaged, engine::BackupDir(save) / "save-2020-01-02.db", error))
        << error;
    const RunResult r = Run("save restore 2020-01-02", save);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("key \"1_Floor_1\" must be at most 25"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the save was not changed"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(save), saveBytes);
}

TEST_F(SaveToolsTest, TheDaysBackupIsListedAndRestoredAndTheReplacedSaveIsKept) {
    Seed(save);  // the run made the day's backup of the seeded save
    const std::vector<engine::SaveEntry> seeded = Entries(save);
    RunResult r = Run("save backups", save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The space after the date picks the day's backup; the id of a backup made before a change
    // goes on with a dash there.
    const size_t line = r.output.find("\n" + Today() + " ");
    ASSERT_NE(line, std::string::npos) << r.output;
    EXPECT_EQ(r.output.substr(line + 1, r.output.find('\n', line + 1) - line - 1),
              Today() + "         start of the day    gold 123456789  first world");
    {
        // Moves the save on to values that show up in the listing, so that the backup made by the
        // restore can be told from the day's.
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Gold", "7");
        opened.store->SetInt("CurWorldID", 102);
    }
    r = Run("save restore " + Today(), save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The seeded save as the day's first start found it: before the run's own writes.
    std::vector<engine::SaveEntry> restored = Entries(save);
    EXPECT_EQ(restored.front().key, "1_Floor_1");
    auto gold = std::find_if(restored.begin(), restored.end(), [](const auto& e) { return e.key == "Gold"; });
    ASSERT_NE(gold, restored.end());
    EXPECT_EQ(gold->value, engine::SaveValue(std::string("123456789")));

    // The save it replaced is a backup of its own, and restoring that undoes the restore.
    r = Run("save backups", save);
    const size_t at = r.output.find("before a change     gold 7  world 102");
    ASSERT_NE(at, std::string::npos) << r.output;
    // The id is the first 17 characters of the row that holds the match: ten for the date, a dash,
    // and six more. The row starts after the last newline before the match.
    const std::string id = r.output.substr(r.output.rfind('\n', at) + 1, 17);
    r = Run("save restore " + id, save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    restored = Entries(save);
    gold = std::find_if(restored.begin(), restored.end(), [](const auto& e) { return e.key == "Gold"; });
    EXPECT_EQ(gold->value, engine::SaveValue(std::string("7")));
    EXPECT_NE(seeded.size(), 0u);

    // A well-formed date without a backup is a failed command with exit code 1, not a wrong
    // command line with 2.
    r = Run("save restore 2001-01-01", save);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("there is no backup 2001-01-01"), std::string::npos) << r.output;
}

TEST_F(SaveToolsTest, ASaveHasOneWriterAtATime) {
    Seed(save);
    const fs::path file = dir / "export.txt";
    // The export is made before the lock is taken, so the import below can fail only because the
    // save is in use.
    ASSERT_EQ(Run("save export " + file.string(), save).exitCode, 0);
    const std::string bytes = ReadAll(save);
    const std::string wal = ReadAll(save.string() + "-wal");
    {
        // What a running game holds on its save.
        const engine::SaveLock::Result playing = engine::SaveLock::TryTake(save);
        ASSERT_TRUE(playing.lock) << playing.error;
        // The test process holds the lock itself, so its own process id is the one the message has
        // to name.
        const std::string holder = "is in use by a running game (process " + std::to_string(::getpid()) + ")";
        for (const std::string& command : {"save import " + file.string(), "save restore " + Today()}) {
            const RunResult r = Run(command, save);
            EXPECT_EQ(r.exitCode, 1) << command;
            EXPECT_NE(r.output.find(holder + ": quit the game first"), std::string::npos) << r.output;
            EXPECT_EQ(ReadAll(save), bytes);
        }
        // A second game is turned away before it touches the save, naming it and the game that plays.
        const RunResult second = Run("--headless --frames 30", save);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.output.find(save.string() + " " + holder + ": quit that game first"),
                  std::string::npos)
            << second.output;
        EXPECT_EQ(ReadAll(save), bytes);
        // The game that was turned away must not have written to the log of changes either, where
        // a write could hide from a look at the main file.
        EXPECT_EQ(ReadAll(save.string() + "-wal"), wal);
        // A second hold in the same process is refused as well (flock is per open file).
        EXPECT_TRUE(engine::SaveLock::TryTake(save).inUse);
        // Reading it is fine.
        EXPECT_EQ(Run("save export " + file.string(), save).exitCode, 0);
    }
    // The lock file stays behind, but nothing holds it any more.
    EXPECT_TRUE(fs::exists(engine::SaveLock::LockFilePath(save)));
    // The lock was let go when its holder went out of scope at the end of the block. The file left
    // behind must not keep an import or a game out.
    EXPECT_EQ(Run("save import " + file.string(), save).exitCode, 0);
    EXPECT_EQ(Run("--headless --frames 5", save).exitCode, 0);
}

TEST_F(SaveToolsTest, ADamagedSaveAtStartTellsThePlayerHowToRestoreTheBackup) {
    Seed(save);
    WriteAll(save, std::string(8192, 'x'));
    // A -wal file left beside the save could let SQLite bring back pages from it, and the save
    // might then not look damaged at all. Removing a file that is not there is no error.
    fs::remove(save.string() + "-wal");
    fs::remove(save.string() + "-shm");
    const RunResult r = Run("--headless --frames 5", save);
    // The game has to start in spite of the damage; the advice comes with a normal run and not in
    // place of one.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("A backup from " + Today() + " exists"), std::string::npos) << r.output;
    // The command must name the save, because this one is not in the default place and the advice
    // would otherwise point at another file.
    EXPECT_NE(r.output.find("stackworks save restore " + Today() + " --save " + save.string()),
              std::string::npos)
        << r.output;
}

TEST_F(SaveToolsTest, BadSaveCommandsAreRefused) {
    struct Case {
        const char* args;
        const char* message;
    };
    // These are mistakes in the command line itself and end with exit code 2, before any save is
    // needed: the save path that Run adds does not exist here.
    for (const Case& c :
         {Case{"save", "save needs a command"}, Case{"save fix", "save has no command \"fix\""},
          Case{"save export", "save export takes one file"},
          Case{"save backups x", "save backups takes no file"},
          Case{"save import a --line", "--line goes with save export"}}) {
        const RunResult r = Run(c.args, save);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    }
    const RunResult r = Run("save export " + (dir / "x.txt").string(), dir / "none.db");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("there is no save file"), std::string::npos) << r.output;
    // Opening a database for writing may create it, so the failed export must not leave an empty
    // save where there was none.
    EXPECT_FALSE(fs::exists(dir / "none.db"));
}

}  // namespace
