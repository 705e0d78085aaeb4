/*
 * Feeds refused command lines straight to app::RunSim, without starting a process, and checks all
 * three things a caller sees: the status, the error stream and the normal output. The cases sit in
 * one table, which pairs the arguments with the exact reason expected.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimCommand.h"

namespace {

// A refused command line runs nothing: exit status 2 and the reason on the first line of the error output.
TEST(SimCommandTest, EachRefusalSaysWhyAndRunsNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Limits are tried from just outside, such as 0 and 366 days; 8760 hours are the same 365
    // days. Arguments that are valid alone but not together come last.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--days"}, "--days needs a value"},
        {{"--days", "0"}, "--days needs a number above 0 and at most 365, not \"0\""},
        {{"--days", "366"}, "--days needs a number above 0 and at most 365, not \"366\""},
        {{"--hours", "9000"}, "--hours needs a number above 0 and at most 8760, not \"9000\""},
        {{"--hours", "inf"}, "--hours needs a number above 0 and at most 8760, not \"inf\""},
        {{"--dt", "2"}, "--dt needs a number above 0 and at most 1, not \"2\""},
        {{"--sample", "0"}, "--sample needs a number above 0 and at most 86400, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a whole number of at least 0, not \"-1\""},
        {{"--policy", "greedy"}, "--policy is one of active, engaged, casual, idle, not \"greedy\""},
        {{"--diamonds", "gold"}, "--diamonds is player or boosts, not \"gold\""},
        {{"--ads-per-hour", "0"}, "--ads-per-hour needs a number above 0 and at most 3600, not \"0\""},
        {{"--fill-rate", "1.5"}, "--fill-rate needs a number above 0 and at most 1, not \"1.5\""},
        {{"--csv", ""}, "--csv needs a path"},
        {{"--targets", ""}, "--targets needs a path"},
        {{"--short"}, "--short goes with --check"},
        {{"--check", "--plot", "a.png"}, "--check writes no --csv or --plot; run one policy for those"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(app::RunSim(c.args, out, err), 2);
        const std::string text = err.str();
        // Compares the first line alone, so more text may follow the reason.
        EXPECT_EQ(text.substr(0, text.find('\n')), std::string("stackworks: sim: ") + c.error);
        // Empty output shows that no report was begun.
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
