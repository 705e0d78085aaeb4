/*
 * Writes real log files into a temporary directory and reads them back to check rotation, level
 * filtering and the report of a failed open. The log is global state, so the fixture closes the
 * file and restores the file level after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the log lets go of its file while the directory
    // object still exists.
    void TearDown() override {
        Log::CloseFile();
        Log::SetFileLevel(LogLevel::Info);
    }
    test_support::TempDir dir;
};

TEST_F(LogFileTest, TheFileRotatesAndKeepsOnlyItsFiles) {
    std::string error;
    ASSERT_TRUE(Log::OpenFile(dir / "game.log", 1000, 3, error)) << error;
    // A line takes at least 27 characters, so 200 of them come to more than 5000 bytes and
    // overflow three files of 1000.
    for (int i = 0; i < 200; ++i)
        Log::Info("line {} of a long run", i);
    // The log is still open here, so the newest line must already have reached the disk.
    EXPECT_NE(ReadAll(dir / "game.log").find("[info] line 199 of a long run"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "game.1.log"));
    EXPECT_TRUE(std::filesystem::exists(dir / "game.2.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game.3.log"));
    for (const char* name : {"game.log", "game.1.log", "game.2.log"})
        EXPECT_LE(std::filesystem::file_size(dir / name), 1000u) << name;
}

TEST_F(LogFileTest, LinesBelowTheFileLevelStayOut) {
    std::string error;
    Log::SetFileLevel(LogLevel::Warning);
    ASSERT_TRUE(Log::OpenFile(dir / "game.log", 100000, 2, error)) << error;
    Log::Info("quiet detail");
    Log::Warning("worth keeping");
    Log::CloseFile();
    Log::Error("after closing");
    const std::string text = ReadAll(dir / "game.log");
    EXPECT_EQ(text.find("quiet detail"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] worth keeping"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos) << text;
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsReported) {
    // A regular file now has the name that the next path uses as a directory, so the log file
    // cannot be created there.
    std::ofstream(dir / "file") << "x";
    std::string error;
    EXPECT_FALSE(Log::OpenFile(dir / "file" / "game.log", 1000, 3, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
