/*
 * Checks the SQLite-backed store on real files: its schema and file modes, which locations and
 * databases it refuses, and how it behaves when its table is damaged under it. The shared
 * key-value contract is run on it first. The other tests work through two doors: values go in
 * through the store, while a second, raw connection inspects the rows or spoils them. Where
 * persistence matters, the store is closed and opened again, so that answers come from the file. A
 * captured log shows which failures were reported.
 */
#include "engine/data/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "KeyValueStoreContract.h"
#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/SaveSnapshot.h"

namespace engine::test {
namespace {

// Opens a store, failing the test (and answering null) when it cannot.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& path) {
    // Also demands that a good open has nothing to tell: no error text and no file moved aside.
    // Tests that expect a refusal call Open themselves.
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.movedAside, "");
    return std::move(opened.store);
}

// Gives only the permission bits: a regular file with st_mode 0100600 yields 0600. A file that
// cannot be examined yields 0, which no test expects, so a missing file fails the comparison.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// Adapts the store to the contract suite, which reaches it through Store() as a plain
// KeyValueStore. dir must stay above store: it has to exist before the save is opened, and it
// outlives the store on the way down.
struct SqliteStoreMaker {
    TempDir dir;
    std::unique_ptr<SqliteKeyValueStore> store = OpenOrFail(dir / "save.db");
    KeyValueStore& Store() { return *store; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, KeyValueStoreContract, SqliteStoreMaker);

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "save.db";
    LogCapture log;
};

TEST_F(SqliteKeyValueStoreTest, NewSaveIsInWalModeWithTheSchemaAndFormatVersion) {
    auto store = OpenOrFail(path);
    RawDb raw(path);
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // SQLite keeps the text of the CREATE statement, so this comparison is exact down to the
    // spacing. The value column has no declared type, which lets each row keep the type it was
    // written with.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'kv'"),
              "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'meta'"),
              "CREATE TABLE meta(key TEXT PRIMARY KEY, value NOT NULL)");
    // Joining the type to the value tells the integer 1 from the text '1', which would give
    // "1:text".
    EXPECT_EQ(raw.Text("SELECT value || ':' || typeof(value) FROM meta WHERE key = 'format_version'"),
              "1:integer");
}

TEST_F(SqliteKeyValueStoreTest, EachKindIsStoredUnderItsNameAsItsOwnSqliteType) {
    auto store = OpenOrFail(path);
    store->SetInt("Int", 7);
    // A whole number and a numeric text are the values a typed column might convert: 3.0 to an
    // integer, "42" to a number. Both must keep their type.
    store->SetFloat("WholeFloat", 3.0f);
    store->SetString("NumericText", "42");
    // Setting a key again with another kind must replace kind and value together, or the row would
    // claim to be an int while holding text.
    store->SetInt("Changed", 1);
    store->SetString("Changed", "now text");
    RawDb raw(path);
    // The key is pasted into the SQL as it is, so it must not contain a quote.
    const auto row = [&](const char* key) {
        return raw.Text(std::string("SELECT kind || '/' || typeof(value) FROM kv WHERE key = '") + key + "'");
    };
    EXPECT_EQ(row("Int"), "int/integer");
    EXPECT_EQ(row("WholeFloat"), "float/real");
    EXPECT_EQ(row("NumericText"), "string/text");
    EXPECT_EQ(row("Changed"), "string/text");
}

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = OpenOrFail(path);
        store->SetInt("Gold", 1234);
        store->SetFloat("Volume", 0.75f);
        store->SetString("LastSignedTime", "2025-12-22 00:00:00");
        store->SetInt("Kind", 1);
        store->SetString("Kind", "string now");
        store->SetInt("Deleted", 5);
        store->DeleteKey("Deleted");
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("Gold", 0), 1234);
    // 0.75 is exact in binary, so comparing for equality is sound after the trip through SQLite's
    // doubles.
    EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(store->GetString("LastSignedTime", ""), "2025-12-22 00:00:00");
    EXPECT_EQ(store->KindOf("Kind"), ValueKind::String);
    EXPECT_FALSE(store->HasKey("Deleted"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Builds a path of exactly the wanted length, then opens, reopens, snapshots and copies the save
// there. The greatest length stays 40 bytes below PATH_MAX, which leaves room for suffixes such as
// -wal.
TEST_F(SqliteKeyValueStoreTest, SavePathsUpToTheSystemsLimitWork) {
    // SQLite's own file layer stops at 512 bytes; the system's limit is PATH_MAX with the name.
    for (const size_t length : {size_t{600}, size_t{2000}, size_t{PATH_MAX - 40}}) {
        std::filesystem::path folder = dir.path();
        // Each pass adds 201 characters, a separator and 200 letters. Stopping here leaves between
        // 4 and 204 letters for the last folder, below the usual limit of 255 for one name.
        while (folder.string().size() + 201 + 12 < length)
            folder /= std::string(200, 'd');
        // The 9 stands for two separators and the seven letters of "save.db". From a 20-character
        // directory and length 600, the loop gives 221 and then 422; 169 letters bring the folder
        // to 592, and "/save.db" makes 600.
        folder /= std::string(length - folder.string().size() - 9, 'e');
        const std::filesystem::path save = folder / "save.db";
        ASSERT_EQ(save.string().size(), length);
        {
            auto store = OpenOrFail(save);
            ASSERT_TRUE(store) << length;
            store->SetInt("Gold", 77);
            store->SetString("Name", "long");
            // The companions sit beside the save, under their real names.
            EXPECT_TRUE(std::filesystem::exists(save.string() + "-wal")) << length;
        }
        auto store = OpenOrFail(save);
        ASSERT_TRUE(store) << length;
        EXPECT_EQ(store->GetInt("Gold", 0), 77) << length;
        std::string error;
        // Snapshot and copy are both taken while the store is still open on the save.
        const std::optional<SaveSnapshot> snapshot = ReadSaveSnapshot(save, error);
        ASSERT_TRUE(snapshot) << error;
        EXPECT_EQ(snapshot->entries.size(), 2u);
        ASSERT_TRUE(CopySaveFile(save, folder / "copy.db", error)) << error;
        // "copy.db" is as long as "save.db", so the copy is opened at the same path length.
        EXPECT_EQ(OpenOrFail(folder / "copy.db")->GetString("Name", ""), "long");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqliteKeyValueStoreTest, CreatesMissingDirectoriesAndFilesForTheOwnerOnly) {
    const std::filesystem::path nested = dir / "a" / "b" / "save.db";
    auto store = OpenOrFail(nested);
    store->SetInt("Gold", 1);  // the -wal and -shm exist from here on
    // Both levels are checked, since a directory made on the way to the last one could end up with
    // a different mode.
    EXPECT_EQ(ModeOf(dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(dir / "a" / "b"), 0700u);
    // The empty suffix stands for the save itself.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = Companion(nested, suffix);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(ModeOf(file), 0600u) << file;
    }
}

TEST_F(SqliteKeyValueStoreTest, AnExistingSaveWithALooserModeIsTightened) {
    {
        auto store = OpenOrFail(path);
        store->SetInt("Gold", 1);
    }
    ::chmod(path.c_str(), 0644);
    // Plants an empty journal beside the closed save. The mode is then set with chmod because the
    // umask would trim whatever was asked for at creation.
    WriteBytes(Companion(path, "-wal"), "");
    ::chmod(Companion(path, "-wal").c_str(), 0666);
    auto store = OpenOrFail(path);
    // This write makes sure the companions are in use before their modes are checked.
    store->SetInt("Gold", 2);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(ModeOf(Companion(path, suffix)), 0600u) << suffix;
    EXPECT_EQ(store->GetInt("Gold", 0), 2);
}

TEST_F(SqliteKeyValueStoreTest, UnusableLocationGivesAnErrorNamingThePathAndNoStore) {
    WriteBytes(dir / "file", "a regular file");
    std::filesystem::create_directory(dir / "dir");
    struct Case {
        std::filesystem::path save;
        std::string named;  // the path the error must name
    };
    // Three ways a place can be unusable: the parent is a regular file, a missing parent would
    // have to be made below a regular file, and the save's own name is taken by a directory. The
    // error must name the path that is in the way or cannot be made, not merely the save.
    const Case cases[] = {
        {dir / "file" / "save.db", (dir / "file").string()},
        {dir / "file" / "deeper" / "save.db", (dir / "file" / "deeper").string()},
        {dir / "dir", (dir / "dir").string()},
    };
    for (const Case& c : cases) {
        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(c.save);
        EXPECT_FALSE(opened.store) << c.save;
        EXPECT_NE(opened.error.find(c.named), std::string::npos) << opened.error;
        EXPECT_EQ(opened.movedAside, "");
    }
    // A refused open must leave what it found as it was: the file keeps its bytes and the
    // directory stays empty.
    EXPECT_EQ(ReadBytes(dir / "file"), "a regular file");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "dir"));
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyPlacesGiveAnErrorAndNoStoreAndMoveNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    using std::filesystem::perms;
    struct Case {
        const char* name;
        bool existingSave;
        perms dirPerms;
        perms filePerms;
    };
    // A writable save in a read-only directory is refused as well, because WAL mode needs to
    // create its companions beside it. The execute bit stays on, so the directory can still be
    // entered.
    const Case cases[] = {
        {"new save in a read-only directory", false, perms::owner_read | perms::owner_exec, perms::none},
        {"existing save in a read-only directory", true, perms::owner_read | perms::owner_exec,
         perms::owner_read | perms::owner_write},
        {"read-only save file", true, perms::owner_all, perms::owner_read},
    };
    for (const Case& c : cases) {
        const std::filesystem::path place = dir / c.name;
        const std::filesystem::path save = place / "save.db";
        std::filesystem::create_directory(place);
        if (c.existingSave) {
            // Makes a valid save and closes it at once. Permissions are taken away only
            // afterwards, first from the file and then from the directory.
            OpenOrFail(save).reset();
            std::filesystem::permissions(save, c.filePerms);
        }
        std::filesystem::permissions(place, c.dirPerms);
        SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(save);
        // Given back before any check, so that the directory can be cleaned up whatever the checks
        // say.
        std::filesystem::permissions(place, perms::owner_all);
        EXPECT_FALSE(opened.store) << c.name;
        EXPECT_NE(opened.error.find(save.string()), std::string::npos) << c.name << ": " << opened.error;
        EXPECT_EQ(opened.movedAside, "") << c.name;
        // A new save must not have appeared, and an existing one must still be under its own name.
        EXPECT_EQ(std::filesystem::exists(save), c.existingSave) << c.name;
    }
}

TEST_F(SqliteKeyValueStoreTest, SaveFromANewerFormatIsRefusedAndLeftAlone) {
    OpenOrFail(path).reset();
    {
        RawDb raw(path);
        // A new save carries format version 1, so 2 stands for one written by a later format.
        raw.Exec("UPDATE meta SET value = 2 WHERE key = 'format_version'");
        raw.Exec("INSERT INTO kv VALUES('Gold', 'int', 5)");
    }
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("newer"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.movedAside, "");
    // Gold is read past the store, which refused to open, to show that the row survived.
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Gold'"), "5");
}

TEST_F(SqliteKeyValueStoreTest, DatabaseOfAnotherProgramIsRefusedUntouched) {
    {
        RawDb raw(path, /*create=*/true);
        // The table has the same name as the store's own but other columns, and there is no meta
        // table, so the name alone must not be taken as proof of a save.
        raw.Exec("CREATE TABLE kv(k, v); INSERT INTO kv VALUES('mine', 1)");
    }
    const std::string before = ReadBytes(path);
    SqliteKeyValueStore::OpenResult opened = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("not a save"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.movedAside, "");
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
    // two databases.
    EXPECT_TRUE(ReadBytes(path) == before) << "the file changed";
}

TEST_F(SqliteKeyValueStoreTest, RefusedWritesAreLoggedOnceHeldInMemoryAndStoredByTheNextWriteThatWorks) {
    auto store = OpenOrFail(path);
    store->SetInt("Gold", 3);
    {
        RawDb raw(path);
        // Renaming the table behind the store's back makes its statements fail while the file
        // stays sound, and the rename can be undone later.
        raw.Exec("ALTER TABLE kv RENAME TO kv_away");
    }
    store->SetInt("Gold", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Gold\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no such table: kv"));
    store->SetString("Diamond", "7");
    store->DeleteKey("Ticket");
    {
        KeyValueStore::Transaction step(*store);
        store->SetInt("Level", 2);
        // The commit has to report the failure to its caller, although the value is still held in
        // memory.
        EXPECT_FALSE(step.Commit());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line for the kind of failure, not one per key";
    // The game plays on from memory.
    EXPECT_EQ(store->GetInt("Gold", -1), 4);
    EXPECT_EQ(store->GetString("Diamond", ""), "7");
    EXPECT_EQ(store->KindOf("Level"), ValueKind::Int);
    EXPECT_FALSE(store->HasKey("Ticket"));
    // Gold, Diamond and Level are waiting to be written, and the deletion of Ticket counts as the
    // fourth change.
    EXPECT_EQ(store->UnsavedCount(), 4u);

    {
        RawDb raw(path);
        raw.Exec("ALTER TABLE kv_away RENAME TO kv");
        // Ticket never had a row, so one is put in for the waiting deletion to remove. Without it
        // the last check would pass even if deletions were forgotten.
        raw.Exec("INSERT INTO kv VALUES('Ticket', 'int', 1)");
    }
    log.Clear();
    // Sets an unrelated key: any write that works has to carry the four waiting changes along.
    store->SetInt("Other", 1);
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store.reset();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Gold'"), "4");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Diamond'"), "7");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'Level'"), "2");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv WHERE key = 'Ticket'"), "0")
        << "the deletion is replayed too";
}

TEST_F(SqliteKeyValueStoreTest, ReadFailureIsLoggedWithTheKeyAndAnsweredWithTheDefault) {
    auto store = OpenOrFail(path);
    store->SetInt("Gold", 3);
    {
        RawDb raw(path);
        // Gold was stored successfully, so it is not among the changes held in memory. Reading it
        // has to go to the table, which is gone.
        raw.Exec("DROP TABLE kv");
    }
    EXPECT_EQ(store->GetInt("Gold", -1), -1);
    EXPECT_FALSE(store->HasKey("Gold"));
    // KindOf has no default to fall back on, so a failed read looks like an absent key here.
    EXPECT_EQ(store->KindOf("Gold"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Gold\""));
}

TEST_F(SqliteKeyValueStoreTest, RowEditedFromOutsideIntoNonsenseReadsAsTheDefaultWithAnError) {
    struct Case {
        const char* key;
        const char* row;  // kind, value
    };
    // Each row breaks one rule: a kind the store does not know, a value whose type does not fit
    // its kind, or an integer past the 32-bit maximum of 2147483647. The untyped value column
    // keeps '1.5' as text.
    const Case cases[] = {
        {"UnknownKind", "'bool', 1"},
        {"IntHoldingText", "'int', 'seven'"},
        {"IntOutOfRange", "'int', 10000000000"},
        {"FloatHoldingText", "'float', '1.5'"},
        {"StringHoldingBlob", "'string', x'00ff'"},
    };
    auto store = OpenOrFail(path);
    {
        RawDb raw(path);
        for (const Case& c : cases)
            raw.Exec(std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.row + ")");
    }
    for (const Case& c : cases) {
        // Cleared per row, so the error found below belongs to this key.
        log.Clear();
        EXPECT_EQ(store->GetInt(c.key, -1), -1) << c.key;
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), -1.0f) << c.key;
        EXPECT_EQ(store->GetString(c.key, "dflt"), "dflt") << c.key;
        EXPECT_EQ(store->KindOf(c.key), std::nullopt) << c.key;
        // HasKey only asks whether the row exists, so it stays true even though no getter can use
        // the value.
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + c.key + "\"")) << c.key;
    }
    // The set replaces the kind along with the value, so the unknown 'bool' is gone and the row
    // can be read again.
    store->SetInt("UnknownKind", 2);
    EXPECT_EQ(store->GetInt("UnknownKind", -1), 2) << "a set repairs the row";
}

}  // namespace
}  // namespace engine::test
