// The settings' export and import through the clipboard: the class on a real save file with a clipboard of
// the test's own, and the real executable driven through the settings window's buttons.
#include "app/SaveClipboard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SaveTransfer.h"
#include "engine/data/SaveBackups.h"
#include "engine/data/SaveSnapshot.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "support/RunBinary.h"
#include "support/SignIn.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Exercises the export and import of a save through a clipboard, first on the class alone and then
// through the running game. The fixture writes a small save and hands the class a clipboard made
// of plain members, so a test can read, replace or block what is on it. An import goes in two
// steps: Import checks the text and asks the session to stop, and ApplyImport later replaces the
// save and keeps the old one as a backup. The last test drives the same path with a script of
// button clicks and compares dumps taken before and after the restart.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds a real save file, a pretend clipboard and counters for the two callbacks. The folder is
// declared before the save path because members are initialized in that order and the path is
// built from the folder.
class SaveClipboardTest : public ::testing::Test {
protected:
    // The store is local, so it is closed when the constructor ends and the class under test opens
    // a file that nobody else holds. EXPECT is used because the ASSERT macros return from the
    // function, which a constructor does not allow.
    SaveClipboardTest() {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        EXPECT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Gold", "1200");
        opened.store->SetString("Diamond", "7");
        opened.store->SetInt("1_Floor_1", 5);
    }
    // The callbacks capture the fixture and look at its members when they are called. A test can
    // therefore change the clipboard or make it fail after the object is made, but the object must
    // not outlive the fixture.
    app::SaveClipboard Make() {
        app::SaveClipboard::Clipboard clipboard;
        // A refused write sets the error and leaves the held text as it was.
        clipboard.set = [this](const std::string& text, std::string& error) {
            if (!writable) error = "the clipboard is taken";
            if (writable) held = text;
            return writable;
        };
        // An empty clipboard is a successful read of an empty string; nullopt stands for a
        // clipboard that could not be read. Import answers the two differently.
        clipboard.get = [this](std::string& error) -> std::optional<std::string> {
            if (!readable) {
                error = "the clipboard is taken";
                return std::nullopt;
            }
            return held;
        };
        return app::SaveClipboard(
            save, std::move(clipboard), [this] { ++writes; }, [this] { ++stops; });
    }
    // A failed read marks the test as failed and gives an empty list, so the caller's comparison
    // still runs without a snapshot to look into.
    std::vector<engine::SaveEntry> Entries() {
        std::string error;
        const auto snapshot = engine::ReadSaveSnapshot(save, error);
        EXPECT_TRUE(snapshot) << error;
        return snapshot ? snapshot->entries : std::vector<engine::SaveEntry>{};
    }
    // Plays the part of the game moving on: it opens the file, changes one value and closes it
    // again on return.
    void SetGold(const std::string& gold) {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Gold", gold);
    }

    test_support::TempDir dir;
    fs::path save = dir / "save.db";
    std::string held;
    bool writable = true;
    bool readable = true;
    int writes = 0;
    int stops = 0;
};

TEST_F(SaveClipboardTest, AnExportedSaveComesBackAfterTheGameMovedOnAndTheOldOneIsBackedUp) {
    app::SaveClipboard transfer = Make();
    const std::vector<engine::SaveEntry> exported = Entries();
    EXPECT_EQ(transfer.Export(), "Save copied to the clipboard");
    EXPECT_EQ(writes, 1) << "the game writes itself out before the copy";
    EXPECT_EQ(held.rfind("stackworks-save-base64 ", 0), 0u) << "one pasteable line";

    SetGold("999999");
    const std::vector<engine::SaveEntry> later = Entries();
    // The save now holds 999999 gold and the clipboard still the 1200 of the export. Import must
    // accept the text yet leave the file alone until ApplyImport.
    EXPECT_EQ(transfer.Import(), "Save checked: the game restarts on it");
    EXPECT_TRUE(transfer.importPending());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Entries(), later) << "nothing is written while the session plays";

    std::string message;
    std::string error;
    ASSERT_TRUE(transfer.ApplyImport(1'800'000'000, message, error)) << error;
    EXPECT_FALSE(transfer.importPending());
    EXPECT_EQ(Entries(), exported);
    const std::vector<engine::SaveBackup> backups = engine::ListSaveBackups(save);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(message.find(backups[0].file.string()), std::string::npos) << message;
    std::string readError;
    const auto kept = engine::ReadSaveSnapshot(backups[0].file, readError);
    ASSERT_TRUE(kept) << readError;
    // The backup has to hold the state just before the import, with 999999 gold, and not the
    // exported one that replaced it.
    EXPECT_EQ(kept->entries, later);
}

TEST_F(SaveClipboardTest, WhatIsNotASoundSaveIsRefusedWithItsReasonAndNothingChanges) {
    app::SaveClipboard transfer = Make();
    ASSERT_EQ(transfer.Export(), "Save copied to the clipboard");
    const std::string good = held;
    std::string error;
    const std::optional<app::SaveText> text = app::ReadSaveText(good, error);
    ASSERT_TRUE(text) << error;
    engine::SaveSnapshot negative;
    // The entry is a copy, so the parsed text stays as it was. Written out anew below, the
    // negative gold comes as a proper line, and its value is what has to get it refused.
    for (engine::SaveEntry entry : text->entries) {
        if (entry.key == "Gold") entry.value = std::string("-5");
        negative.entries.push_back(entry);
    }
    struct Case {
        const char* what;
        std::string clipboard;
        const char* told;  // the start of what the player is told
    };
    // The changed letter sits at index 40, well past the 23 characters of "stackworks-save-base64
    // ", so it damages the payload and not the prefix. Swapping A for B, or anything else for A,
    // makes sure it really changes. The last text is one byte over the limit.
    const std::vector<Case> cases = {
        {"an empty clipboard", "", "Copy an exported save first"},
        {"a sentence", "hello there", "Import refused: "},
        {"a cut-off line", good.substr(0, good.size() / 2), "Import refused: "},
        {"a changed letter", good.substr(0, 40) + (good[40] == 'A' ? "B" : "A") + good.substr(41),
         "Import refused: "},
        {"a negative gold", app::WriteSaveLine(negative), "Import refused: "},
        {"far too much", std::string(app::kMaxSaveTextBytes + 1, 'a'), "Import refused: "},
    };
    // Taken after the export and compared byte for byte at the end, so a rewrite with equal values
    // would be noticed too.
    const std::string before = ReadAll(save);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held = c.clipboard;
        const std::string told = transfer.Import();
        EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
        EXPECT_FALSE(transfer.importPending());
    }
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(ReadAll(save), before);
    EXPECT_TRUE(engine::ListSaveBackups(save).empty());
}

TEST_F(SaveClipboardTest, AClipboardThatFailsIsReportedAsAFailure) {
    app::SaveClipboard transfer = Make();
    // Make has already run; the flag still takes effect because the callback reads it at the call.
    writable = false;
    EXPECT_EQ(transfer.Export(), "Export failed: the clipboard is taken");
    readable = false;
    EXPECT_EQ(transfer.Import(), "Import failed: the clipboard is taken");
    EXPECT_FALSE(transfer.importPending());
    std::string message;
    std::string error;
    // No import is pending after the failed read, so there is nothing to apply and the call has to
    // return false.
    EXPECT_FALSE(transfer.ApplyImport(1'800'000'000, message, error));
    EXPECT_EQ(stops, 0);
}

// The whole way a player takes it: export from the settings, play on, import from the settings; the game
// starts over on the exported save and the script goes on in the new session.
TEST(SaveClipboardRun, TheSettingsButtonsExportAndImportAndTheGameRestartsOnTheImport) {
    test_support::TempDir dir;
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    test_support::UseTestClock();
    const fs::path save = dir / "save.db";
    {
        // The inner block closes the store before the game opens the same file.
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Gold", "5000");
        opened.store->SetInt("1_Floor_1", 3);
        // Today's sign-in has already greeted this player, so no window covers the main screen.
        test_support::MarkTodaysSignInShown(*opened.store);
    }
    const std::string exported = (dir / "exported.json").string();
    const std::string imported = (dir / "imported.json").string();
    // The first dump comes after the export and before the collect, the second after the import
    // has restarted the game. The stream is a temporary that closes at the end of the statement,
    // so the script is complete on disk before the run starts.
    std::ofstream(dir / "play.txt") << "wait 4\n"
                                       "open SettingWindow\nwait 0.5\n"
                                       "click Win_SettingWindow/Root/BG/btnExport\nwait 0.2\n"
                                       "dump "
                                    << exported
                                    << "\n"
                                       "close SettingWindow\nwait 0.5\n"
                                       "wait 20\nclick Win_MainWindow/Root/BG/BtnCollect\nwait 0.5\n"
                                       "open SettingWindow\nwait 0.5\n"
                                       "click Win_SettingWindow/Root/BG/btnImport\n"
                                       "wait 4\n"
                                       "dump "
                                    << imported << "\nquit\n";
    const test_support::RunResult r = test_support::RunStackworks(
        "--headless --dt 0.05 --save " + save.string() + " --script " + (dir / "play.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream exportedIn(exported);
    std::ifstream importedIn(imported);
    // With exceptions switched off, a missing or broken dump parses to a discarded value. That is
    // no object, so the check below stops the test and prints the run's output.
    const nlohmann::json before = nlohmann::json::parse(exportedIn, nullptr, false);
    const nlohmann::json after = nlohmann::json::parse(importedIn, nullptr, false);
    ASSERT_TRUE(before.is_object() && after.is_object()) << r.output;
    bool told = false;
    for (const nlohmann::json& entry : before["texts"])
        told = told || entry["text"] == "Save copied to the clipboard";
    EXPECT_TRUE(told) << before["texts"].dump();
    EXPECT_DOUBLE_EQ(before["gold"].get<double>(), 5000.0);
    // The collect in between is undone: the wallet is the exported one, in a new session.
    EXPECT_DOUBLE_EQ(after["gold"].get<double>(), 5000.0);
    // This is the 3 stored under 1_Floor_1 before the run, so the new session read the floors of
    // the import as well as its gold.
    EXPECT_EQ(after["factories"][0]["floors"][0], 3);
    // The save as it was before the import, collect and all, is kept.
    const std::string marker = "the save as it was is in ";
    const size_t at = r.output.find(marker);
    ASSERT_NE(at, std::string::npos) << r.output;
    // The path runs from the end of the marker to the end of that line: for "...is in /t/a.db"
    // followed by a newline, it is /t/a.db.
    const size_t from = at + marker.size();
    const fs::path backup = r.output.substr(from, r.output.find('\n', from) - from);
    std::string error;
    const auto kept = engine::ReadSaveSnapshot(backup, error);
    ASSERT_TRUE(kept) << error;
    for (const engine::SaveEntry& entry : kept->entries) {
        // The collect changed the gold between export and import, so a backup still holding 5000
        // would have been taken from the wrong state.
        if (entry.key == "Gold") {
            EXPECT_NE(std::get<std::string>(entry.value), "5000");
        }
    }
}

}  // namespace
