/*
 * Checks that a log line is formatted only if the console, a sink or the file will take it. A
 * small type counts its own formatting, and Log::Takes is compared with what the log calls then
 * do. The fixture puts the global log settings back, because they outlast a single test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

// Counts how often it is formatted, to see whether a line was put together at all.
struct Counted {
    // A pointer, so that the count reaches the test's variable even though the formatter sees a
    // const object.
    int* formats;
};

}  // namespace

// Deriving from the int formatter reuses its parsing of the format spec. The specialization has to
// come before the first log call that formats a Counted.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(const Counted& counted, format_context& context) const {
        // Counts first and then prints, so the first formatting shows 1 and the second 2.
        return fmt::formatter<int>::format(++*counted.formats, context);
    }
};

namespace engine {
namespace {

class LogLevelsTest : public ::testing::Test {
protected:
    // The console level in force before the test is unknown here, so it is saved for TearDown to
    // restore.
    void SetUp() override { m_consoleLevel = Log::ConsoleLevel(); }
    void TearDown() override {
        Log::SetConsoleMuted(false);
        Log::SetConsoleLevel(m_consoleLevel);
        Log::CloseFile();
        Log::SetFileLevel(LogLevel::Info);
    }
    test_support::TempDir dir;

private:
    LogLevel m_consoleLevel = LogLevel::Info;
};

TEST_F(LogLevelsTest, ALineNothingTakesIsNeverFormatted) {
    Log::SetConsoleMuted(true);
    int formats = 0;
    // With the console muted, no capture alive and no file open, nothing is left to take a line,
    // not even an error.
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_FALSE(Log::Takes(level));
    Log::Info("a {}", Counted{&formats});
    Log::Warning("a {}", Counted{&formats});
    Log::Error("a {}", Counted{&formats});
    EXPECT_EQ(formats, 0);

    Log::SetConsoleMuted(false);
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_FALSE(Log::Takes(LogLevel::Info));
    EXPECT_TRUE(Log::Takes(LogLevel::Warning));
    Log::Info("a {}", Counted{&formats});
    EXPECT_EQ(formats, 0) << "below the console's level";
}

TEST_F(LogLevelsTest, SinksAndTheFileStillGetEveryLineTheyTakeWhileTheConsoleIsMuted) {
    Log::SetConsoleMuted(true);
    int formats = 0;
    {
        // The block limits the capture's lifetime, so the check after it sees the log without a
        // sink.
        LogCapture capture;
        EXPECT_TRUE(Log::Takes(LogLevel::Info));
        Log::Info("seen {}", Counted{&formats});
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "seen 1"));
    }
    EXPECT_FALSE(Log::Takes(LogLevel::Error)) << "the sink went away";

    std::string error;
    Log::SetFileLevel(LogLevel::Warning);
    ASSERT_TRUE(Log::OpenFile(dir / "game.log", 100000, 2, error)) << error;
    EXPECT_FALSE(Log::Takes(LogLevel::Info));
    EXPECT_TRUE(Log::Takes(LogLevel::Warning));
    Log::Warning("kept {}", Counted{&formats});
    Log::CloseFile();
    std::ifstream in(dir / "game.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("kept 2"), std::string::npos) << text;
    // One formatting for the captured line and one for the line in the file.
    EXPECT_EQ(formats, 2);
}

}  // namespace
}  // namespace engine
