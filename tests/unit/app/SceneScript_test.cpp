// A headless script plays the factory scene through its world buttons, as a player taps them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a new fixture and with it its own folder, while several runs inside one test
// share the save "s.db" and so build on each other.
class SceneScript : public ::testing::Test {
protected:
    // The variables are set before a run starts, so that the game, which inherits them, is pointed
    // at the test's folder instead of the user's own state and data.
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    }
    test_support::RunResult Run(const std::string& script) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game reads it.
        std::ofstream(dir.path() / "play.txt") << script;
        return test_support::RunStackworks("--headless --dt 0.05 --save " + (dir.path() / "s.db").string() +
                                           " --script " + (dir.path() / "play.txt").string());
    }
    nlohmann::json Dump() const {
        std::ifstream in(dir.path() / "dump.json");
        // With exceptions turned off, a missing or broken dump gives a discarded value, which is
        // not an object. Tests check is_object() first to fail with the run's output.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string DumpPath() const { return (dir.path() / "dump.json").string(); }
    test_support::TempDir dir;
};

TEST_F(SceneScript, UnlockingTheFirstFloorAndTappingItsMachineSpeedItUp) {
    const auto run =
        Run("wait 4\n"
            "click FactoryUI/Lock/btnUpgrade\n"
            "wait 3\n"
            // The new floor presents its product first.
            "click Win_NewProductWindow/Root/btnOK\n"
            "wait 1\n"
            "click Floor_1_1(Clone)#1/TapArea\n"
            "click Floor_1_1(Clone)#1/TapArea\n"
            "dump " +
            DumpPath() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json dump = Dump();
    ASSERT_TRUE(dump.is_object()) << run.output;
    const nlohmann::json& floors = dump["scene"]["floors"];
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0]["level"], 1);
    // One step for each of the two taps.
    EXPECT_EQ(floors[0]["accSteps"], 2);
    EXPECT_EQ(dump["factories"][0]["floors"][0], 1);
}

TEST_F(SceneScript, AButtonOfTheSceneThatIsHiddenCannotBeClicked) {
    // With no floor built there is no floor overlay to press.
    const auto run = Run("wait 4\nclick productLineUI/Canvas/btnUpgrade\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("script line 2"), std::string::npos) << run.output;
}

// The first run only waits and dumps, so the floor is still locked in the shared save when the
// second run clicks the path found there.
TEST_F(SceneScript, TheFullPathOfAWorldButtonFromTheDumpClicksIt) {
    ASSERT_EQ(Run("wait 4\ndump " + DumpPath() + "\nquit\n").exitCode, 0);
    std::string path;
    // Kept in a variable because the loop below refers into it; a temporary would be gone before
    // the first pass.
    const nlohmann::json first = Dump();
    for (const auto& button : first["buttons"]) {
        if (button["path"].get<std::string>().ends_with("Lock/btnUpgrade")) path = button["path"];
    }
    ASSERT_FALSE(path.empty());
    const auto run = Run("wait 4\nclick " + path + "\nwait 1\ndump " + DumpPath() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Dump()["factories"][0]["floors"][0], 1);
}

// At a world's last factory the portal's panel leaves the main window's previous arrow free: it leads out of
// the portal, back to the same factory, and the panel closes.
TEST_F(SceneScript, ThePreviousArrowLeavesThePortalWhileItsPanelIsOpen) {
    {
        // The inner block ends the store's life before the game opens the same file.
        auto opened = engine::SqliteKeyValueStore::Open(dir.path() / "s.db");
        ASSERT_TRUE(opened.store) << opened.error;
        // Builds the first floor of each factory. Floors are numbered ten to a factory, so factory
        // 1 gets "1_Floor_1", factory 2 "2_Floor_11" and factory 5 "5_Floor_41".
        for (int factory = 1; factory <= 5; ++factory)
            opened.store->SetInt(std::to_string(factory) + "_Floor_" + std::to_string(factory * 10 - 9), 1);
        opened.store->SetInt("CurFactoryID", 5);
        // Today's sign-in window has been seen.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Days are counted in local time: at 23:30 UTC with an offset of 7200 seconds, 84600 +
        // 7200 passes 86400, so the next day's number is stored.
        opened.store->SetInt("SignAutoOpenDay", static_cast<int>((now + local.tm_gmtoff) / 86400));
    }
    // A second dump file keeps the state inside the portal, since the later dump goes to the usual
    // path.
    const std::string portal = (dir.path() / "portal.json").string();
    const auto run = Run("wait 4\nclick Win_MainWindow/Root/btnPortal\nwait 1\ndump " + portal +
                         "\nclick Win_MainWindow/Root/btnPre\nwait 1\ndump " + DumpPath() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(portal);
    const nlohmann::json inside = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(inside.is_object()) << run.output;
    EXPECT_EQ(inside["windows"].back(), "NewWorldWindow");
    EXPECT_EQ(inside["scene"]["inPortal"], true);
    EXPECT_EQ(inside["hud"]["shown"]["btnPre"], true);
    const nlohmann::json back = Dump();
    EXPECT_EQ(back["scene"]["inPortal"], false);
    // Still 5 and not 4: inside the portal the arrow leaves it without also stepping back a
    // factory.
    EXPECT_EQ(back["factory"], 5);
    for (const auto& window : back["windows"])
        EXPECT_NE(window, "NewWorldWindow");
    EXPECT_EQ(back["hud"]["shown"]["btnPortal"], true);
}

}  // namespace
