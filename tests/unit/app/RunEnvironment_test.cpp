// The executable's version, its log file and log level, and where it finds its assets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the real executable and judges it from outside: by exit code, by console text and by the
// files it leaves. The fixture points the state and data folders into a temporary folder before
// each test, so that the log and any default save land there and not in the home of whoever runs
// the tests. The settings travel through the environment of the test process, so a variable has to
// be set before the run that should see it. Runs within one test share the folder, which lets a
// later run be compared with what an earlier one logged.
class RunEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    // Two tests set this variable to folders of their own. Left set, it would decide the assets of
    // the next test in the same process.
    void TearDown() override { ::unsetenv("STACKWORKS_ASSET_DIR"); }
    // A log that was never written reads as an empty string: the stream fails to open and the two
    // iterators are equal at once.
    std::string LogFile() {
        std::ifstream in(dir / "state" / "stackworks" / "stackworks.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    test_support::TempDir dir;
};

TEST_F(RunEnvironment, VersionNamesTheReleaseAndTheCommitOfACheckout) {
    const auto r = test_support::RunStackworks("--version");
    EXPECT_EQ(r.exitCode, 0);
    // Built from a git checkout here, so the commit is there too.
    EXPECT_TRUE(std::regex_match(r.output, std::regex("stackworks [0-9]+\\.[0-9]+\\.[0-9]+"
                                                      "( \\(commit [0-9a-f]{7,40}(-dirty)?\\))?\n")))
        << r.output;
    // SetUp names this folder without creating it, so finding it here would mean the run had made
    // it.
    EXPECT_FALSE(fs::exists(dir / "data")) << "--version touches no save";
}

TEST_F(RunEnvironment, TheLogFileGetsWhatTheConsoleGetsFromTheChosenLevelUp) {
    const std::string save = " --save " + (dir / "s.db").string();
    auto r = test_support::RunStackworks("--headless --frames 5" + save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[info] save: "), std::string::npos) << r.output;
    const std::string first = LogFile();
    EXPECT_NE(first.find("[info] save: " + (dir / "s.db").string()), std::string::npos) << first;

    r = test_support::RunStackworks("--headless --frames 5 --log-level warning" + save);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << r.output;
    // Equality checks two things at once: the quieter run added nothing, and it did not empty the
    // log that the first run left. A log truncated at each start would fail here.
    EXPECT_EQ(LogFile(), first) << "a warning-level run adds no info lines";

    // No frame count is needed, since the bad level has to end the run while its arguments are
    // read. Exit code 2 marks a wrong command line, unlike the 1 of a run that fails later.
    r = test_support::RunStackworks("--headless --log-level loud" + save);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--log-level needs info, warning or error, not \"loud\""), std::string::npos);
}

TEST_F(RunEnvironment, TheLogAndItsFolderAreThePlayersAlone) {
    const fs::path folder = dir / "state" / "stackworks";
    const fs::path log = folder / "stackworks.log";
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms rwx = fs::perms::owner_all;
    struct Case {
        const char* name;
        bool leftOpen;  // a folder and a log an older version left readable by everyone
    };
    for (const Case& c : {Case{"fresh", false}, Case{"left open", true}}) {
        // Both cases use the same path, so the folder of the case before has to go first;
        // otherwise "fresh" would not be fresh on a reordering of the list.
        fs::remove_all(dir / "state");
        if (c.leftOpen) {
            fs::create_directories(folder);
            std::ofstream(log) << "[2026-01-01 00:00:00.000] [info] an old line\n";
            // The modes are set outright, here 0755 and below 0644, because those of newly created
            // files depend on the umask of whoever runs the test. The run has to narrow them to
            // 0700 and 0600.
            fs::permissions(folder, rwx | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
            fs::permissions(log, rw | fs::perms::group_read | fs::perms::others_read);
        }
        const auto r = test_support::RunStackworks("--headless --frames 5 --save " + (dir / "s.db").string());
        ASSERT_EQ(r.exitCode, 0) << c.name << r.output;
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, rwx) << c.name;
        EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, rw) << c.name;
        // In the other case the test itself created the state folder, with whatever mode the umask
        // gave it, so its mode says nothing about the program.
        if (!c.leftOpen) {
            EXPECT_EQ(fs::status(dir / "state").permissions() & fs::perms::all, rwx);
        }
    }
}

// Bytes that would steer a terminal: a title change, a screen clear, a bell, a byte that is no UTF-8.
bool SteersATerminal(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 text are negative and would all count as below
        // 0x20. The loader's Chinese message would then be taken for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f || byte == 0xff) return true;
    }
    return false;
}

TEST_F(RunEnvironment, ConsoleLinesShowGarbageEscapedAndSayWhatWentWrong) {
    const fs::path assets = dir / "assets";
    fs::copy(STACKWORKS_ASSET_DIR, assets, fs::copy_options::recursive);
    ::setenv("STACKWORKS_ASSET_DIR", assets.c_str(), 1);
    const fs::path table = assets / "refdata" / "spin.txt";
    std::string text;
    {
        std::ifstream in(table, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string garbage = "\x1b]0;owned\x07\x1b[2J\xff";
    // The second cell of the first row: a member of an enumeration.
    const size_t row = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
    // The three nested searches step over three lines, so the row is the fourth line of the table.
    // Its second cell starts after the first tab and ends before the next one, and just that
    // stretch is replaced below.
    const size_t cell = text.find('\t', row) + 1;
    std::ofstream(table, std::ios::binary | std::ios::trunc)
        << text.substr(0, cell) + garbage + text.substr(text.find('\t', cell));
    const std::string save = " --save " + (dir / "s.db").string();
    // The game and the data check both read the damaged table, and both have to report it in the
    // same escaped form.
    for (const std::string& args :
         {"--headless --frames 5" + save, std::string("check-data ") + assets.string()}) {
        const auto r = test_support::RunStackworks(args);
        EXPECT_EQ(r.exitCode, 1) << args << r.output;
        EXPECT_FALSE(SteersATerminal(r.output)) << args << r.output;
        EXPECT_NE(r.output.find("\\x1b]0;owned\\x07\\x1b[2J\\xff"), std::string::npos) << args << r.output;
        // The loader's own words stay, followed by what they mean.
        EXPECT_NE(r.output.find("枚举不存在"), std::string::npos) << args << r.output;
        EXPECT_NE(r.output.find("the column names no member of its enumeration"), std::string::npos)
            << args << r.output;
    }
    EXPECT_FALSE(SteersATerminal(LogFile()));

    // An optional template the game asks for during play: the quoted line, and which file in English.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    // The table was put back whole just before, so the missing template is the one defect left and
    // the run gets as far as the script.
    fs::remove(assets / "ui" / "Win_SignWindow.json");
    const fs::path script = dir / "open.txt";
    std::ofstream(script) << "wait 4\nopen SignWindow\n";
    const auto r = test_support::RunStackworks("--headless --script " + script.string() + save);
    EXPECT_NE(r.output.find("Failed UIPrb_Local from ui/Win_SignWindow  (the window template "
                            "ui/Win_SignWindow.json is missing or damaged)"),
              std::string::npos)
        << r.output;
}

TEST_F(RunEnvironment, AnAssetFolderFromTheEnvironmentIsUsedOrRefused) {
    const std::string save = " --save " + (dir / "s.db").string();
    ::setenv("STACKWORKS_ASSET_DIR", (dir / "nowhere").c_str(), 1);
    auto r = test_support::RunStackworks("--headless --frames 5" + save);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("STACKWORKS_ASSET_DIR is " + (dir / "nowhere").string() +
                            ", which does not hold the game's assets"),
              std::string::npos)
        << r.output;
    // The save path was given on the command line, so a run that opened its save before checking
    // the assets would have left this file.
    EXPECT_FALSE(fs::exists(dir / "s.db")) << "refused before the save is touched";

    // A copy of the assets elsewhere is used in place of the built-in folder.
    fs::copy(STACKWORKS_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    ::setenv("STACKWORKS_ASSET_DIR", (dir / "assets").c_str(), 1);
    r = test_support::RunStackworks("--headless --frames 5" + save);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("assets: " + (dir / "assets").string()), std::string::npos) << r.output;
}

}  // namespace
