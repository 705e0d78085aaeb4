// The real executable playing from a prepared save: production, pools and the save step on quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class EconomyRun : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
        // The game's clock starts here and moves with its frames only.
        ::setenv("STACKWORKS_TEST_CLOCK", std::to_string(kStart).c_str(), 1);
    }
    void TearDown() override { ::unsetenv("STACKWORKS_TEST_CLOCK"); }
    static constexpr int64_t kStart = 1'800'000'000;
    std::unique_ptr<engine::SqliteKeyValueStore> OpenSave() {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    test_support::TempDir dir;
    fs::path save = dir.path() / "save.db";
};

TEST_F(EconomyRun, AnUnlockedFirstFloorFillsItsFactorysPoolWhichIsSavedOnQuit) {
    OpenSave()->SetInt("1_Floor_1", 1);
    // 20 s of 50 ms frames: 3 s of loading, then a product every 3.65 s that arrives 3 s after it leaves.
    const auto run = test_support::RunStackworks("--headless --frames 400 --dt 0.05 --save " + save.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = OpenSave();
    EXPECT_EQ(store->GetString("Factory1_Coin", ""), "60");
    EXPECT_EQ(store->GetString("Factory2_Coin", "none"), "0");
    EXPECT_EQ(store->GetInt("1_Floor_1", 0), 1);
    EXPECT_EQ(store->GetString("Gold", "none"), "none");  // nothing collected
}

// The time away before a cold start is paid into the pools when play begins: a tenth of the income of
// those seconds, on top of what the floor makes during the run.
TEST_F(EconomyRun, TheTimeAwayBeforeAStartPaysThePoolItsShare) {
    {
        auto store = OpenSave();
        store->SetInt("1_Floor_1", 1);
        store->SetString("OfflineDate", std::to_string(kStart - 100));
    }
    const fs::path script = dir.path() / "play.txt";
    const fs::path dump = dir.path() / "dump.json";
    {
        std::ofstream out(script);
        out << "wait 20\ndump " << dump.string() << "\nquit\n";
    }
    const auto run = test_support::RunStackworks("--headless --dt 0.05 --save " + save.string() +
                                                 " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The seconds the game counted, from its own log line: the 100 away, and the loading window's three
    // before play begins.
    const size_t at = run.output.find("OffTime :");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int off = std::stoi(run.output.substr(at + 9));
    EXPECT_EQ(off, 103);

    std::ifstream in(dump);
    const auto json = nlohmann::json::parse(in);
    const double income = json["secondIncome"].get<double>();
    ASSERT_GT(income, 0.0);
    // 20 s of frames make three products of 20, as in a run without an absence.
    const double share = json["factories"][0]["pool"].get<double>() - 60.0;
    EXPECT_NEAR(share, income * off * 0.1, 1e-4);  // the factor is the float 0.1
    EXPECT_EQ(OpenSave()->GetString("Factory1_Coin", ""), fmt::format("{:.0f}", 60.0 + income * off * 0.1));
}

TEST_F(EconomyRun, TheDumpShowsTheLiveEconomy) {
    {
        auto store = OpenSave();
        store->SetInt("1_Floor_1", 3);
        store->SetString("Gold", "500");
    }
    const fs::path script = dir.path() / "play.txt";
    const fs::path dump = dir.path() / "dump.json";
    {
        std::ofstream out(script);
        out << "wait 12\ndump " << dump.string() << "\nquit\n";
    }
    const auto run = test_support::RunStackworks("--headless --dt 0.05 --save " + save.string() +
                                                 " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["gold"], 500.0);
    EXPECT_EQ(json["world"], 101);
    EXPECT_EQ(json["factory"], 1);
    EXPECT_GT(json["secondIncome"].get<double>(), 0.0);
    ASSERT_EQ(json["factories"].size(), 25u);
    EXPECT_EQ(json["factories"][0]["floors"][0], 3);
    EXPECT_GT(json["factories"][0]["pool"].get<double>(), 0.0);  // not saved yet, but there
    EXPECT_EQ(json["boostMul"], 1.0);
    EXPECT_TRUE(json["boosts"].empty());
    // The first table mission asks for floor 3 of factory 1; floors count as they are unlocked in play.
    ASSERT_EQ(json["missions"].size(), 3u);
    EXPECT_EQ(json["missions"][0]["type"], "ReachFloor");
    EXPECT_EQ(json["missions"][0]["value"], 0.0);
    EXPECT_EQ(json["missions"][0]["text"], "Reach floor 3 in factory 1");
    EXPECT_GT(json["offlineDate"].get<int64_t>(), 0);
    EXPECT_EQ(json["signDay"], 0);
}

}  // namespace
