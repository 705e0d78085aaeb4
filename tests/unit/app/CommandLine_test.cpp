/*
 * Checks how a list of arguments becomes either a filled CommandLine or an empty optional with a
 * message. The tests go through one helper and cover accepted flags with their defaults, a tool
 * name that takes over the rest of the line, and a table of refused lines. Messages are compared
 * in full, so rewording one in the parser means changing its row here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using app::ParseCommandLine;

// An empty optional means refusal, and `error` then holds the reason. The list starts at the first
// real argument, with no program name in front.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    return ParseCommandLine(args, error);
}

TEST(CommandLineTest, EveryFlagSetsItsField) {
    std::string error;
    const std::optional<CommandLine> cl =
        Parse({"--headless", "--frames", "120", "--dt", "0.5", "--save", "s.db", "--script", "p.txt",
               "--size", "720x1280", "--log-level", "warning"},
              error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    // 0.5 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(cl->dt, 0.5f);
    EXPECT_EQ(cl->savePath, "s.db");
    EXPECT_EQ(cl->scriptPath, "p.txt");
    EXPECT_EQ(cl->windowWidth, 720);
    EXPECT_EQ(cl->windowHeight, 1280);
    EXPECT_EQ(cl->logLevel, engine::LogLevel::Warning);
    EXPECT_FALSE(cl->help);

    // The picture needs a line of its own: --screenshot is refused next to --headless or --script,
    // and the line above has both.
    const std::optional<CommandLine> shot = Parse({"--frames", "3", "--screenshot", "a.png"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotPath, "a.png");
    for (const char* help : {"--help", "-h"}) {
        const std::optional<CommandLine> asked = Parse({help}, error);
        ASSERT_TRUE(asked) << help;
        EXPECT_TRUE(asked->help);
    }
    const std::optional<CommandLine> version = Parse({"--version"}, error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
    const std::optional<CommandLine> defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    // --frames refuses anything below 0, so -1 can only mean that the flag was left out.
    EXPECT_EQ(defaults->frames, -1);
    EXPECT_EQ(defaults->windowWidth, 450);
    EXPECT_EQ(defaults->logLevel, engine::LogLevel::Info);
}

TEST(CommandLineTest, AToolTakesTheRestOfTheLineAsItsOwn) {
    std::string error;
    // A doubled --headless is refused when the parser reads it as a flag, so this passes only if
    // everything after the tool's name is handed on unread.
    const std::optional<CommandLine> cl = Parse({"sim", "--days", "2", "--headless", "--headless"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, "sim");
    EXPECT_EQ(cl->commandArgs, (std::vector<std::string>{"--days", "2", "--headless", "--headless"}));
    EXPECT_FALSE(cl->headless);
}

TEST(CommandLineTest, EachRefusalSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Some rows sit just past a limit: 63 against a least size of 64, 61 against a longest frame
    // of 60. nan has its own row because ordered comparisons with it are false, so rejecting only
    // what is too small or too large would let it in.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"play"}, "unknown argument \"play\""},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--frames"}, "--frames needs a value"},
        {{"--save"}, "--save needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number of at least 0, not \"-1\""},
        {{"--frames", "12x"}, "--frames needs a whole number of at least 0, not \"12x\""},
        {{"--dt", "0"}, "--dt needs a frame length in seconds above 0 and at most 60, not \"0\""},
        {{"--dt", "61"}, "--dt needs a frame length in seconds above 0 and at most 60, not \"61\""},
        {{"--dt", "nan"}, "--dt needs a frame length in seconds above 0 and at most 60, not \"nan\""},
        {{"--log-level", "debug"}, "--log-level needs info, warning or error, not \"debug\""},
        {{"--save", ""}, "--save needs a path"},
        {{"--script", ""}, "--script needs a file"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--size", "63x800"}, "--size needs WIDTHxHEIGHT in points, each from 64 to 8192, not \"63x800\""},
        {{"--size", "450"}, "--size needs WIDTHxHEIGHT in points, each from 64 to 8192, not \"450\""},
        {{"--headless", "--frames", "3", "--screenshot", "a.png"},
         "--screenshot needs a window, so not --headless"},
        {{"--script", "p.txt", "--frames", "3", "--screenshot", "a.png"},
         "--screenshot does not go with --script; the script's screenshot command takes pictures"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N (at least 1): the frame to take"},
        {{"--frames", "0", "--screenshot", "a.png"},
         "--screenshot needs --frames N (at least 1): the frame to take"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        SCOPED_TRACE(joined);
        // Fresh for each row, so a message left by the row before cannot match by chance.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
