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

// Exit code 1 means a target was missed, as distinct from 2 for refused arguments. The slowed
// folder is a temporary one owned by this object, which must live until the run that reads it has
// ended.
TEST(SimCheck, TheShortCheckPrintsEveryTargetWithItsFigureAndFailsOnASlowedTable) {
    // Upgrades a hundred times dearer: the first upgrade comes far too late.
    sim_test::FixtureAssets slowed(
        {{"floor", sim_test::FixtureAssets::EditedTable("floor", [](const std::string& line) {
              // Only the third column changes. The last getline has no tab delimiter, so it keeps
              // the remaining columns with their tabs: a row starting 2, 1, 2 comes out as 2, 1,
              // 200. A row without a whole number there would make stoi throw.
              std::istringstream in(line);
              std::string id, factory, grind, rest;
              std::getline(in, id, '\t');
              std::getline(in, factory, '\t');
              std::getline(in, grind, '\t');
              std::getline(in, rest);
              return id + '\t' + factory + '\t' + std::to_string(std::stoi(grind) * 100) + '\t' + rest;
          })}});
    const auto bad = test_support::RunStackworks("sim --check --short --data " + slowed.root().string());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("FAIL  active  first upgrade within 30 s"), std::string::npos) << bad.output;

    // Without a data folder the run uses the shipped tables, so a failure here means the real
    // pacing has drifted.
    const auto good = test_support::RunStackworks("sim --check --short");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("PASS  active  first upgrade within 30 s"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find("PASS  active  a new floor at least every 10 min in the first hour"),
              std::string::npos)
        << good.output;
    EXPECT_NE(good.output.find("check: 3 of 3 targets met"), std::string::npos) << good.output;
}

TEST(SimCheck, ARunWritesItsSeriesAndMilestones) {
    test_support::TempDir dir;
    const auto run = test_support::RunStackworks("sim --policy idle --hours 0.5 --seed 4 --csv " +
                                                 (dir / "i.csv").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("floor 1 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("simulated seconds per wall second"), std::string::npos) << run.output;
    std::ifstream in(dir / "i.csv");
    std::string header;
    // Taking the header off first leaves only data rows for the count below: half an hour is 1800
    // s, or 30 rows at one a minute.
    std::getline(in, header);
    EXPECT_EQ(header,
              "time,gold,diamonds,income,floors,levels,world,factory,boost_mul,boosts,speed_boost,auto_"
              "collect,ceos,"
              "in_game");
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        ++rows;
    EXPECT_GE(rows, 30);  // one a minute
}

TEST(SimCheck, BadArgumentsAreRefusedWithTheUsage) {
    // Besides unknown names and values out of range, this covers options that do not fit together:
    // the short form without the check, and the check with a series file.
    for (const char* args :
         {"sim --policy lazy", "sim --days 0", "sim --hours x", "sim --seed -1", "sim --short",
          "sim --check --csv a.csv", "sim --bogus", "sim --dt 5", "sim --diamonds gems"}) {
        const auto run = test_support::RunStackworks(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: stackworks sim"), std::string::npos) << args;
    }
    // A targets file that cannot be read also ends with 2, not with the 1 of a missed target.
    const auto missing = test_support::RunStackworks("sim --check --targets /nonexistent/targets.json");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

}  // namespace
