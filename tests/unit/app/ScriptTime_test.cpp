// A script's time: its clock follows its frames, `away` is a real absence paid by the offline rules, and a
// game in the background (`focus off`) plays on, so that time is never also paid as time away.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The first floor's product is worth 20; a run's two halves may differ by one still on the belt.
constexpr double kOneProduct = 20.0;

class ScriptTime : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    }
    // A save whose first floor is built, on a clean slate for each run.
    void FreshSave() {
        fs::remove(save);
        fs::remove(save.string() + "-wal");
        fs::remove(save.string() + "-shm");
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("1_Floor_1", 1);
    }
    // Runs `script`, in which "DIR/" stands for the test's folder.
    test_support::RunResult Run(std::string script) {
        for (size_t at; (at = script.find("DIR/")) != std::string::npos;)
            script.replace(at, 4, dir.path().string() + "/");
        std::ofstream(dir.path() / "play.txt") << script;
        return test_support::RunStackworks("--headless --dt 0.05 --save " + save.string() + " --script " +
                                           (dir.path() / "play.txt").string());
    }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(dir.path() / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static double Pool(const nlohmann::json& dump) { return dump["factories"][0]["pool"].get<double>(); }
    static bool IsOpen(const nlohmann::json& dump, const std::string& window) {
        for (const auto& name : dump["windows"]) {
            if (name == window) return true;
        }
        return false;
    }
    // The seconds of every return the run counted, from its "OffTime :" log lines.
    static std::vector<long long> Returns(const std::string& output) {
        std::vector<long long> seconds;
        for (size_t at = 0; (at = output.find("OffTime :", at)) != std::string::npos; at += 9)
            seconds.push_back(std::stoll(output.substr(at + 9)));
        return seconds;
    }

    test_support::TempDir dir;
    fs::path save = dir.path() / "s.db";
};

// Away in front: the game leaves as on a focus loss, the clock moves on, and the return pays a tenth of the
// income of the time away (capped at 300 s) into the pool, with the offer from 60 s on.
TEST_F(ScriptTime, AnAbsencePaysItsCappedShareAndTheOfferFromAMinuteOn) {
    struct Case {
        int away;
        long long counted;
        bool offer;
    };
    const Case cases[] = {{30, 30, false}, {100, 100, true}, {7200, 300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        FreshSave();
        const auto run =
            Run("wait 5\ndump DIR/a.json\naway " + std::to_string(c.away) + "\ndump DIR/b.json\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json before = Dump("a.json");
        const nlohmann::json after = Dump("b.json");
        ASSERT_TRUE(before.is_object() && after.is_object()) << run.output;
        EXPECT_EQ(Returns(run.output), (std::vector<long long>{0, c.counted}));
        const double income = before["secondIncome"].get<double>();
        ASSERT_GT(income, 0.0);
        EXPECT_NEAR(Pool(after) - Pool(before), income * static_cast<double>(c.counted) * 0.1, 1e-3);
        EXPECT_EQ(IsOpen(after, "OfflineWindow"), c.offer);
        EXPECT_NEAR(after["offlineDate"].get<double>() - before["offlineDate"].get<double>(), c.away, 1.0);
    }
}

// A hundred seconds in the background earn what a hundred in front do, and coming back pays nothing more;
// the same hundred seconds away earn only the offline share.
TEST_F(ScriptTime, TimeInTheBackgroundIsPlayedAndNotAlsoPaidAsTimeAway) {
    struct Case {
        const char* name;
        const char* middle;
    };
    const Case cases[] = {
        {"in front", "wait 100\n"},
        {"in the background", "focus off\nwait 100\nfocus on\n"},
        {"away", "away 100\n"},
    };
    double earned[3] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        FreshSave();
        const auto run =
            Run(std::string("wait 5\ndump DIR/a.json\n") + cases[i].middle + "dump DIR/b.json\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json before = Dump("a.json");
        const nlohmann::json after = Dump("b.json");
        ASSERT_TRUE(before.is_object() && after.is_object()) << run.output;
        earned[i] = Pool(after) - Pool(before);
        if (i == 1) {
            EXPECT_EQ(Returns(run.output), (std::vector<long long>{0, 0}));
            EXPECT_FALSE(IsOpen(after, "OfflineWindow"));
        }
    }
    EXPECT_GT(earned[0], 400.0);
    EXPECT_NEAR(earned[1], earned[0], kOneProduct);
    EXPECT_LT(earned[2], earned[0] / 5.0);
}

// Time a game in the background did not run (the machine slept) is paid when its next frame runs.
TEST_F(ScriptTime, AnAbsenceInTheBackgroundIsPaidByTheNextFrame) {
    FreshSave();
    const auto run = Run("wait 5\nfocus off\ndump DIR/a.json\naway 120\ndump DIR/b.json\nfocus on\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json before = Dump("a.json");
    const nlohmann::json after = Dump("b.json");
    ASSERT_TRUE(before.is_object() && after.is_object()) << run.output;
    const std::vector<long long> returns = Returns(run.output);
    ASSERT_EQ(returns.size(), 3u) << run.output;  // the start, the missed time and the focus regained
    EXPECT_NEAR(static_cast<double>(returns[1]), 120.0, 1.0);
    EXPECT_EQ(returns[2], 0);
    EXPECT_TRUE(IsOpen(after, "OfflineWindow"));
    EXPECT_NEAR(Pool(after) - Pool(before), before["secondIncome"].get<double>() * returns[1] * 0.1, 1e-3);
}

// `away SECONDS cold`: the game quits through its quit path, and the start on the same save after the
// absence counts it (capped) as a cold start does.
TEST_F(ScriptTime, AColdAbsenceQuitsAndStartsAgainOnTheSameSave) {
    FreshSave();
    const auto run = Run("wait 5\ndump DIR/a.json\naway 7200 cold\nwait 5\ndump DIR/b.json\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json before = Dump("a.json");
    const nlohmann::json after = Dump("b.json");
    ASSERT_TRUE(before.is_object() && after.is_object()) << run.output;
    EXPECT_EQ(Returns(run.output), (std::vector<long long>{0, 300}));
    // The second start loaded what the quit stored, and the share of the capped absence came on top.
    const double income = before["secondIncome"].get<double>();
    EXPECT_GE(Pool(after) - Pool(before), income * 300 * 0.1 - 1e-3);
    EXPECT_LE(Pool(after) - Pool(before), income * 300 * 0.1 + 2 * kOneProduct);
    EXPECT_TRUE(IsOpen(after, "OfflineWindow"));
    EXPECT_GE(after["offlineDate"].get<double>() - before["offlineDate"].get<double>(), 7200.0);
}

// A day away, without waiting for it: the next start offers the next day's sign-in reward by itself (once the
// offline offer is out of the way).
TEST_F(ScriptTime, ADayAwayBringsTheNextSignInDay) {
    FreshSave();
    const auto run =
        Run("wait 8\nclick Win_SignWindow/panelDay/dayPrefab1/btnCanGet\nwait 1\nclose SignWindow\nwait 1\n"
            "away 90000 cold\nwait 5\nclose OfflineWindow\nwait 8\ndump DIR/b.json\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json after = Dump("b.json");
    ASSERT_TRUE(after.is_object()) << run.output;
    EXPECT_EQ(after["signDay"], 1);
    EXPECT_TRUE(IsOpen(after, "SignWindow"));
    int claimable = 0;
    for (const auto& button : after["buttons"]) {
        const std::string path = button["path"];
        if (path.ends_with("/btnCanGet")) {
            ++claimable;
            EXPECT_TRUE(path.ends_with("dayPrefab2/btnCanGet")) << path;
        }
    }
    EXPECT_EQ(claimable, 1);
}

}  // namespace
