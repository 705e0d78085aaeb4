// The start-up check of the game's data, on the shipped assets and on damaged copies of them.
#include "app/StartupCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/boot/BattleMgr.h"
#include "game/foundation/Singleton.h"
#include "game/refdata/RefDataMgr.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode hands back the bytes as stored, so a test can edit or halve the exact text. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// bytes are on disk before the check reads them.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test its own copy of the shipped assets in a temporary folder, so damage done by one
// test reaches neither the shipped files nor another test.
class StartupCheckTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(STACKWORKS_ASSET_DIR, assets, fs::copy_options::recursive); }
    test_support::TempDir dir;
    // Built from dir, so dir must stay declared above it: members are initialised in order of
    // declaration.
    fs::path assets = dir / "assets";
};

TEST_F(StartupCheckTest, TheShippedDataPasses) {
    std::string error;
    EXPECT_TRUE(app::CheckGameData(STACKWORKS_ASSET_DIR, "Scene/Main", error)) << error;
}

TEST_F(StartupCheckTest, DamagedDataTheGameNeedsIsNamedByFileAndPlace) {
    // A case is a way to damage the copied assets plus a fragment the resulting error must
    // contain. The fragment names the file, and where possible the kind of damage.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string says;
    };
    const Case cases[] = {
        {"text in a number column of the floor table",
         [](const fs::path& root) {
             std::string text = ReadAll(root / "refdata" / "floor.txt");
             // The first data row's first cell (the floor id) becomes text.
             const size_t row = text.find('\n', text.find('\n') + 1) + 1;
             // Replaces the cell up to its tab. With the lines "Floors" and "FloorID, tab,
             // Factory" on top, the newlines are at 6 and 22, so row is 23; a first cell "1" ends
             // at the tab at 24, and one character becomes "one".
             text.replace(row, text.find('\t', row) - row, "one");
             WriteAll(root / "refdata" / "floor.txt", text);
         },
         "floor.txt:"},
        {"a truncated atlas",
         [](const fs::path& root) {
             const std::string text = ReadAll(root / "Atlas" / "UI.json");
             // Half of a JSON object lacks its closing brace, so the parser must reject it
             // wherever the cut falls.
             WriteAll(root / "Atlas" / "UI.json", text.substr(0, text.size() / 2));
         },
         "Atlas/UI.json: not valid JSON"},
        {"a truncated first scene",
         [](const fs::path& root) {
             const std::string text = ReadAll(root / "Scene" / "Main.json");
             WriteAll(root / "Scene" / "Main.json", text.substr(0, text.size() / 2));
         },
         "Scene/Main.json: not valid JSON"},
        {"no first scene", [](const fs::path& root) { fs::remove(root / "Scene" / "Main.json"); },
         "Scene/Main"},
        {"no main screen", [](const fs::path& root) { fs::remove(root / "ui" / "Win_MainWindow.json"); },
         "ui/Win_MainWindow.json: missing, and the game needs it"},
        {"a truncated main screen",
         [](const fs::path& root) {
             const std::string text = ReadAll(root / "ui" / "Win_MainWindow.json");
             WriteAll(root / "ui" / "Win_MainWindow.json", text.substr(0, text.size() / 2));
         },
         "ui/Win_MainWindow.json: not valid JSON"},
        {"no first floor",
         [](const fs::path& root) { fs::remove(root / "Prefab" / "Floor" / "Floor_1_1.json"); },
         "Prefab/Floor/Floor_1_1.json: missing"},
        {"a factory of the map table without its template",
         [](const fs::path& root) { fs::remove(root / "Prefab" / "Factory" / "Factory_3_2.json"); },
         "Prefab/Factory/Factory_3_2.json: missing"},
        {"a factory's template naming a base that is not there",
         [](const fs::path& root) { fs::remove(root / "Prefab" / "Factory" / "Base_1.json"); }, "Base_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a full set again, so a case sees its own damage alone. The old folder has to
        // go first, because fs::copy without an overwrite option fails on files that already
        // exist.
        fs::remove_all(assets);
        fs::copy(STACKWORKS_ASSET_DIR, assets, fs::copy_options::recursive);
        c.damage(assets);
        std::string error;
        EXPECT_FALSE(app::CheckGameData(assets, "Scene/Main", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Wanted for missing files as well as unreadable ones.
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
}

TEST_F(StartupCheckTest, ParseErrorsCarryTheLineAndColumn) {
    WriteAll(assets / "Atlas" / "UI.json", "{\n  \"sprites\": {\n    \"a\": oops\n}\n");
    std::string error;
    EXPECT_FALSE(app::CheckGameData(assets, "Scene/Main", error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
}

}  // namespace

namespace {

// A damaged optional file costs only itself: the start check passes, the game reaches play, and the damage
// is logged once however often the file is asked for.
TEST_F(StartupCheckTest, ADamagedWindowTemplateOrSoundIsLoggedOnceAndTheGamePlaysOn) {
    WriteAll(assets / "ui" / "Win_TopDataWindow.json", "{ \"name\": ");
    WriteAll(assets / "Sound" / "coin.wav", "RIFF not really");
    std::string error;
    EXPECT_TRUE(app::CheckGameData(assets, "Scene/Main", error)) << error;

    // Capturing begins before the session exists, so messages from its start-up are counted too.
    engine::LogCapture log;
    engine::MemoryKeyValueStore store;
    {
        app::SessionOptions options;
        options.firstScene = "Scene/Main";
        options.assetRoot = assets;
        app::GameSession session(store, options);
        ASSERT_TRUE(session.started());
        // Sixty steps of 0.1 s make 6 s, well past the three seconds of loading, so play has begun
        // by the end.
        for (int i = 0; i < 60; ++i)
            session.Step(0.1f);
        EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game) << "play began";
    }
    int mentions = 0;
    // The condition adds 1 when both parts hold and 0 otherwise.
    for (const engine::LogRecord& record : log.Records())
        mentions += record.level == engine::LogLevel::Error &&
                    record.text.find("Win_TopDataWindow.json: not valid JSON") != std::string::npos;
    EXPECT_EQ(mentions, 1) << "the damaged file is named once, with the place of the damage";
    // Runs after the block above has destroyed the session, so the tables and singletons are
    // cleared with no session left, and the next test starts fresh.
    RefDataMgr::ClearAll();
    SingletonRegistry::ResetAll();
}

}  // namespace
