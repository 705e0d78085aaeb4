// The command line of `stackworks sim`: the short pacing check passes on the shipped tables and fails on a
// deliberately slowed table; bad arguments are refused before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "unit/app/sim/SimFixture.h"

namespace {

// Runs the real binary twice, once on a table altered to miss a target and once on the shipped
// data, so the check is seen both to fail and to pass.
TEST(SimCheck, TheShortCheckPrintsEveryTargetWithItsFigureAndFailsOnASlowedTable) {
    // Upgrades a hundred times dearer: the first upgrade comes far too late.
    sim_test::FixtureAssets slowed(
        {{"floor", sim_test::FixtureAssets::EditedTable("floor", [](const std::string& line) {
              // Splits off the first three tab-separated cells and keeps the remainder whole, tabs
              // included. A row 2, 1, 2, 0, Emoji, 2 comes back as 2, 1, 200, 0, Emoji, 2.
              std::istringstream in(line);
              std::string id, factory, grind, rest;
              std::getline(in, id, '\t');
              std::getline(in, factory, '\t');
              std::getline(in, grind, '\t');
              std::getline(in, rest);
              return id + '\t' + factory + '\t' + std::to_string(std::stoi(grind) * 100) + '\t' + rest;
          })}});
    const auto bad = test_support::RunStackworks("sim --check --short --data " + slowed.root().string());
    // Status 1 means a target was missed; the refused command lines further down give 2.
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    // The spaces are part of the match, so a change to the column widths of the report breaks
    // these strings.
    EXPECT_NE(bad.output.find("FAIL  active  seed 1   first_upgrade"), std::string::npos) << bad.output;

    const auto good = test_support::RunStackworks("sim --check --short");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_EQ(good.output.find("FAIL"), std::string::npos) << good.output;
    // Every player on every seed of the targets file.
    for (const char* line : {"PASS  active  seed 1   first_upgrade", "PASS  idle    seed 5   first_upgrade",
                             "PASS  active  seed 3   novelty_gap"}) {
        EXPECT_NE(good.output.find(line), std::string::npos) << line << "\n" << good.output;
    }
}

// Both bounds count: a figure below a lower bound fails as one above an upper bound does, on every seed of
// the file, and a time the run never reached counts as later than the run.
TEST(SimCheck, EveryBoundIsCheckedEitherWayOnEverySeedAndNamesMetricSeedAndFigure) {
    sim_test::FixtureAssets small(sim_test::SmallWorld());
    test_support::TempDir dir;
    {
        // The inner block closes the stream, so the file is complete before the binary opens it.
        std::ofstream out(dir / "t.json");
        // Six targets on two seeds give twelve results. The first upgrade comes within 36 s, so it
        // meets the first bound and misses the second. World 101 finishes before 12 minutes and
        // misses the third. World 105 is not in the small world, so it counts as later than the
        // run: the fourth passes, the fifth fails. The sixth passes, which makes three of six on
        // each seed.
        out << R"({"seeds": [2, 3], "targets": [
          {"policy": "active", "metric": "first_upgrade", "max_hours": 0.01, "horizon_hours": 0.25},
          {"policy": "active", "metric": "first_upgrade", "min_hours": 0.1, "horizon_hours": 0.25},
          {"policy": "active", "metric": "world_finished", "world": 101, "min_hours": 0.2, "horizon_hours": 0.25},
          {"policy": "active", "metric": "world_finished", "world": 105, "min_hours": 0.2, "horizon_hours": 0.25},
          {"policy": "active", "metric": "world_finished", "world": 105, "max_hours": 0.2, "horizon_hours": 0.25},
          {"policy": "active", "metric": "world_not_slower", "max": 0, "horizon_hours": 0.25}]})";
    }
    const auto run = test_support::RunStackworks("sim --check --data " + small.root().string() +
                                                 " --targets " + (dir / "t.json").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    struct Expected {
        const char* line;
        bool present;
    };
    // Some lines must appear and one must not: seed 1 is absent from the file's seeds, so it may
    // not be run.
    for (const Expected& e :
         {Expected{"PASS  active  seed 2   first_upgrade", true},
          Expected{"FAIL  active  seed 3   first_upgrade", true}, Expected{"(at least 00:06:00)", true},
          Expected{"FAIL  active  seed 2   world_finished", true},
          Expected{"PASS  active  seed 2   world_not_slower", true}, Expected{"seed 1 ", false},
          Expected{"check: 6 of 12 targets met", true}}) {
        EXPECT_EQ(run.output.find(e.line) != std::string::npos, e.present) << e.line << "\n" << run.output;
    }
}

TEST(SimCheck, ATargetWithTheWrongKindOfBoundOrNoneIsRefused) {
    test_support::TempDir dir;
    // In order: a time metric with a plain bound, a count metric with a bound in hours, no bound
    // at all, a minimum above the maximum, and world_finished without its world.
    for (
        const char* target :
        {R"({"policy": "active", "metric": "first_upgrade", "max": 1, "horizon_hours": 1})",
         R"({"policy": "active", "metric": "empty_sessions", "max_hours": 1, "horizon_hours": 1})",
         R"({"policy": "active", "metric": "first_upgrade", "horizon_hours": 1})",
         R"({"policy": "active", "metric": "first_upgrade", "min_hours": 2, "max_hours": 1, "horizon_hours": 1})",
         R"({"policy": "active", "metric": "world_finished", "max_hours": 1, "horizon_hours": 1})"}) {
        {
            std::ofstream out(dir / "t.json");
            out << R"({"targets": [)" << target << "]}";
        }
        const auto run = test_support::RunStackworks("sim --check --targets " + (dir / "t.json").string());
        // A target that makes no sense is refused with 2, apart from the 1 of a target that was
        // missed.
        EXPECT_EQ(run.exitCode, 2) << target << "\n" << run.output;
        EXPECT_NE(run.output.find("target 1:"), std::string::npos) << target << "\n" << run.output;
    }
}

TEST(SimCheck, ARunWritesItsSeriesAndMilestones) {
    test_support::TempDir dir;
    const auto run = test_support::RunStackworks("sim --policy active --hours 0.5 --seed 4 --csv " +
                                                 (dir / "i.csv").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("floor 1 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("simulated seconds per wall second"), std::string::npos) << run.output;
    std::ifstream in(dir / "i.csv");
    std::string header;
    std::getline(in, header);
    // The whole header is compared, so adding, renaming or moving a column means changing this
    // text.
    EXPECT_EQ(header,
              "time,gold,diamonds,income,floors,levels,world,factory,boost_mul,boosts,speed_boost,auto_"
              "collect,ceos,"
              "in_game,diamonds_earned,diamonds_spent");
    // The header has already been read, so data rows alone are counted. Half an hour at one row a
    // minute gives 30, and a further row at either end is allowed.
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        ++rows;
    EXPECT_GE(rows, 30);  // one a minute
}

TEST(SimCheck, BadArgumentsAreRefusedWithTheUsage) {
    for (const char* args : {"sim --policy lazy", "sim --days 0", "sim --hours x", "sim --seed -1",
                             "sim --short", "sim --check --csv a.csv", "sim --bogus", "sim --dt 5",
                             "sim --diamonds gems", "sim --ads-per-hour 0", "sim --fill-rate 1.5"}) {
        const auto run = test_support::RunStackworks(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: stackworks sim"), std::string::npos) << args;
    }
    // An unreadable targets file ends with the same status as a bad argument, but here the usage
    // text is not asked for.
    const auto missing = test_support::RunStackworks("sim --check --targets /nonexistent/targets.json");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

}  // namespace
