/*
 * Checks the parser that turns a play script into a list of commands, or into an error that starts
 * with the number of the first bad line. Good scripts are compared field by field, since a command
 * fills only the fields its kind needs. Bad ones cover missing, surplus and malformed words as
 * well as numbers that parse but are out of range. No command is carried out here.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandWithItsLineNumber) {
    std::string error;
    auto script = ParseScript(
        "# start\n"
        "wait 4\n"
        "\n"
        "frames 10\r\n"
        "click Win_MainWindow/Bottom/Btn Collect\n"
        "drag 10 20 30.5 40 0.25\n"
        "key Escape\n"
        "focus off\n"
        "away 90\n"
        "away 86400.5 cold\n"
        "open OfflineWindow\n"
        "close OfflineWindow\n"
        "screenshot shot one.png\n"
        "dump out.json\n"
        "quit\n",
        error);
    ASSERT_TRUE(script) << error;
    // Fifteen lines give thirteen commands, because the comment and the blank line produce none.
    ASSERT_EQ(script->size(), 13u);
    const auto& c = *script;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[0].seconds, 4.0);
    EXPECT_EQ(c[1].kind, Kind::Frames);
    EXPECT_EQ(c[1].line, 4);
    // This line ends in CRLF, so the carriage return must not be taken as part of the number.
    EXPECT_EQ(c[1].frames, 10);
    // A path runs to the end of the line and may hold spaces, as may a screenshot's file name.
    // Window names may not: "close Offline Window" is refused below.
    EXPECT_EQ(c[2].argument, "Win_MainWindow/Bottom/Btn Collect");
    EXPECT_FLOAT_EQ(c[3].x2, 30.5f);
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.25);
    // Key names are stored in lower case, however the script writes them.
    EXPECT_EQ(c[4].argument, "escape");
    EXPECT_FALSE(c[5].on);
    EXPECT_EQ(c[6].kind, Kind::Away);
    EXPECT_DOUBLE_EQ(c[6].seconds, 90.0);
    EXPECT_FALSE(c[6].cold);
    // Longer than a wait may be, as 86401 seconds is refused there; an absence may last up to
    // 2592000 seconds, which is 30 days.
    EXPECT_DOUBLE_EQ(c[7].seconds, 86400.5);
    EXPECT_TRUE(c[7].cold);
    EXPECT_EQ(c[8].kind, Kind::Open);
    EXPECT_EQ(c[8].argument, "OfflineWindow");
    EXPECT_EQ(c[9].kind, Kind::Close);
    EXPECT_EQ(c[9].argument, "OfflineWindow");
    EXPECT_EQ(c[10].argument, "shot one.png");
    EXPECT_EQ(c[11].kind, Kind::Dump);
    EXPECT_EQ(c[12].kind, Kind::Quit);
}

TEST(Script, AWheelTurnHasItsPointAndLines) {
    std::string error;
    auto script = ParseScript("wheel 360 640.5 -2.5\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ((*script)[0].x1, 360.0f);
    EXPECT_FLOAT_EQ((*script)[0].y1, 640.5f);
    // Turns may be negative and fractional, but not unlimited: 5000 lines are refused below.
    EXPECT_FLOAT_EQ((*script)[0].lines, -2.5f);
}

TEST(Script, NamesTheLineOfTheFirstBadCommand) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // "nan" and 1e308 both read as floating-point numbers, so it takes a range check to refuse
    // them. A check written only as "too small or too large" would let "nan" through, since its
    // comparisons are false.
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command \"jump\""},
        {"wait\n", "line 1: expected \"wait SECONDS\""},
        {"wait -1\n", "line 1: expected \"wait SECONDS\""},
        {"wait nan\n", "line 1: expected \"wait SECONDS\""},
        {"\n\nframes 2.5\n", "line 3: expected \"frames N\""},
        {"click\n", "line 1: expected \"click PATH\""},
        {"drag 1 2 3 4\n", "line 1: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"focus maybe\n", "line 1: expected \"focus on|off\""},
        {"quit now\n", "line 1: expected \"quit\""},
        {"away\n", "line 1: expected \"away SECONDS [cold]\""},
        {"away 60 warm\n", "line 1: expected \"away SECONDS [cold]\""},
        {"away cold 60\n", "line 1: expected \"away SECONDS [cold]\""},
        {"away 60 cold cold\n", "line 1: expected \"away SECONDS [cold]\""},
        {"away -5\n", "line 1: expected \"away SECONDS [cold]\" (SECONDS from 0 to 2592000)"},
        {"away 2592001\n", "line 1: expected \"away SECONDS [cold]\""},
        {"key a b\n", "line 1: expected \"key NAME\""},
        {"open\n", "line 1: expected \"open NAME\""},
        {"close Offline Window\n", "line 1: expected \"close NAME\""},
        // Values no run can carry out.
        {"key notakey\n", "line 1: expected \"key NAME\""},
        {"wait 1e308\n", "line 1: expected \"wait SECONDS\""},
        {"wait 86401\n", "line 1: expected \"wait SECONDS\""},
        {"frames 99999999999\n", "line 1: expected \"frames N\""},
        {"drag 1 2 3 4 1e9\n", "line 1: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"wheel 1 2\n", "line 1: expected \"wheel X Y LINES\""},
        {"wheel 1 2 5000\n", "line 1: expected \"wheel X Y LINES\""},
        {"wheel 1 2 nan\n", "line 1: expected \"wheel X Y LINES\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The expected text may stop early, as most "away" cases do before the allowed
        // range.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "script: " << c.text << " error: " << error;
    }
}

TEST(Script, AnEmptyScriptHasNoCommands) {
    std::string error;
    auto script = ParseScript("# nothing\n\n", error);
    // A script without commands is a success with an empty list, distinct from the empty optional
    // that reports an error.
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
}

}  // namespace
}  // namespace app
