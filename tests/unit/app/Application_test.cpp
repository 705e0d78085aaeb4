// Runs the real stackworks executable and checks what it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace fs = std::filesystem;

namespace {

using test_support::RunResult;

// Standard error is merged into r.output, so the tests can look for error messages there as well.
// The arguments go to the shell unquoted, so a path among them must hold no spaces or shell
// characters.
RunResult RunGame(const std::string& args) {
    return test_support::RunStackworks(args);
}

// Reads the mode the file itself records. A failed open or query gives "", which no comparison
// with "wal" accepts.
std::string JournalMode(const fs::path& db) {
    sqlite3* raw = nullptr;
    std::string mode;
    // Read-only and without the create flag: a missing save is a failed open here, not a new empty
    // database made by the check itself.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into the string before the
            // finalize below releases it.
            mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Must come before the close: sqlite3_close refuses a connection that still has a
        // statement. A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, because SQLite usually hands back a handle even then, and that
    // handle has to be released.
    sqlite3_close(raw);
    return mode;
}

// Gives each test a folder of its own and points the XDG folders into it. The variables are set in
// this process, so the games it starts inherit them.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the test's name keeps
        // the tests of one process apart.
        dir = fs::temp_directory_path() / ("stackworks-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a killed earlier run may have left a folder of this name, and
        // its save would spoil a fresh start.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The analytics file and any default save stay inside the test's folder.
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    // Runs after a failed ASSERT as well. The XDG variables stay set, and the next SetUp
    // overwrites them.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Steps 120 frames of 0.016 s, about 1.9 s of game time, and then checks the file that is left
// once the process has ended.
TEST_F(ApplicationTest, AHeadlessRunExitsCleanlyAndLeavesASaveInWalMode) {
    const fs::path save = dir / "s.db";
    RunResult r = RunGame("--headless --frames 120 --dt 0.016 --save " + save.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(JournalMode(save), "wal");
    // The mask drops the set-id and sticky bits, leaving the nine access bits. They must equal
    // 0600: the owner reads and writes, group and others get nothing.
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ApplicationTest, AGarbageSaveIsMovedAsideAndTheGameStartsFresh) {
    const fs::path save = dir / "s.db";
    const std::string garbage = "this is not a database, just some bytes\n";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the game opens it.
    std::ofstream(save) << garbage;
    RunResult r = RunGame("--headless --frames 5 --save " + save.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    fs::path moved;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a prefix test. What follows the prefix varies, so the folder is
        // searched, and the -wal and -shm companions are passed over to find the main file.
        if (name.rfind("s.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            moved = entry.path();
        }
    }
    ASSERT_FALSE(moved.empty()) << r.output;
    std::ifstream in(moved);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The old content has to survive byte for byte: moving aside must neither truncate nor rewrite
    // it.
    EXPECT_EQ(kept, garbage);
    // The run also has to tell the player where the old file went, by its full path.
    EXPECT_NE(r.output.find(moved.string()), std::string::npos) << r.output;
    // A new database now stands at the original path.
    EXPECT_EQ(JournalMode(save), "wal");
}

// The save's parent is a regular file, so no folder can be made there, whatever rights the tests
// run with.
TEST_F(ApplicationTest, ASaveLocationThatCannotBeCreatedStopsTheStart) {
    std::ofstream(dir / "file") << "x";
    RunResult r = RunGame("--headless --frames 1 --save " + (dir / "file" / "s.db").string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("cannot use the save"), std::string::npos) << r.output;
}

TEST_F(ApplicationTest, AWritePastTheFileSizeLimitFailsLikeAFullDisk) {
    const fs::path save = dir / "s.db";
    // This run has no limit and creates a good save. It must come first: the stream below creates
    // no folders, so state/stackworks has to exist by then.
    ASSERT_EQ(RunGame("--headless --frames 60 --dt 0.05 --save " + save.string()).exitCode, 0);
    // A log already past the limit (ulimit -f 64: 32 KB, or 64 KB in 1 KB blocks): its every line fails.
    const fs::path log = dir / "state" / "stackworks" / "stackworks.log";
    // 200 KB is beyond the limit in either block size, so an append to the log fails from the
    // first line on.
    std::ofstream(log, std::ios::app) << std::string(200 * 1024, 'x') << "\n";
    // The ulimit applies to the shell started for this command and to the game under it, not to
    // the test process.
    const RunResult r = test_support::RunStackworks(
        "--headless --frames 120 --dt 0.05 --save " + save.string(), true, "ulimit -f 64;");
    // By default a write past the limit raises SIGXFSZ, which ends the process. Exit code 0 shows
    // that the game outlived the failed writes.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // This is the system's text for EFBIG, so the run reported the real cause of the failure.
    EXPECT_NE(r.output.find("File too large"), std::string::npos) << r.output;
    EXPECT_EQ(JournalMode(save), "wal");
}

// Plays on a very long path, exports that save, imports the export back into it and plays again,
// so each way of opening the save meets the long path.
TEST_F(ApplicationTest, ALongSavePathPlaysAndItsToolsWork) {
    fs::path folder = dir;
    // Seven folders of 200 letters, "aaa..." to "ggg...". Each name stays below the usual 255-byte
    // limit for one name, while the whole path grows by 7 * 201 = 1407 characters.
    for (int i = 0; i < 7; ++i)
        folder /= std::string(200, 'a' + i);
    const fs::path save = folder / "s.db";
    // Guards the test itself: with a shorter path the steps below would prove nothing about long
    // ones.
    ASSERT_GT(save.string().size(), 1400u);
    RunResult r = RunGame("--headless --frames 60 --dt 0.05 --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path file = dir / "export.txt";
    r = RunGame("save export " + file.string() + " --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunGame("save import " + file.string() + " --save " + save.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    r = RunGame("--headless --frames 5 --save " + save.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Exit code 0 alone could hide a problem the game logged and then carried on from, so the
    // output is searched too.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

// Pairs a command line with a piece of the message it must give. The exit code just has to differ
// from 0.
TEST_F(ApplicationTest, BadArgumentsAreReported) {
    struct Case {
        std::string args;
        std::string says;
    };
    // "300" has the wrong form, while "20x4000" has the right form and is still refused, so the
    // sizes have limits too. The last two rows need the fixture's folder: one names the folder
    // itself, the other a file that is not in it.
    const Case cases[] = {
        {"--headless --frames -3", "--frames"},
        {"--headless --dt abc", "--dt"},
        {"--headless --dt 0", "--dt"},
        {"--headless --save", "--save needs a value"},
        {"--headless --bogus", "unknown argument"},
        {"--size 300", "--size needs WIDTHxHEIGHT"},
        {"--size 20x4000", "--size needs WIDTHxHEIGHT"},
        {"--headless --frames 3 --screenshot a.png", "--screenshot needs a window"},
        {"--screenshot a.png", "--screenshot needs --frames"},
        {"--frames 3 --screenshot a.png --script s.txt", "--screenshot does not go with --script"},
        {"--headless --frames 3 --frames 4", "--frames is given twice"},
        {"--headless --headless", "--headless is given twice"},
        {"--headless --script " + dir.string(), "is not a regular file"},
        {"--headless --script " + (dir / "none.txt").string(), "there is no such file"},
    };
    for (const Case& c : cases) {
        // The checks in this loop are EXPECTs, so one failing row does not hide the results of the
        // rows after it.
        RunResult r = RunGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    // No number, a negative number, and a number with letters after it: the last would pass a
    // parser that stops at the first bad character.
    for (const char* clock : {"soon", "-5", "12abc"}) {
        // The setup has no semicolon, so the shell reads it as an assignment for this one command,
        // and the test's own environment stays as it was.
        const RunResult r =
            test_support::RunStackworks("--headless --frames 1 --save " + (dir / "c.db").string(), true,
                                        std::string("STACKWORKS_TEST_CLOCK=") + clock);
        EXPECT_EQ(r.exitCode, 2) << clock;
        EXPECT_NE(r.output.find("STACKWORKS_TEST_CLOCK needs whole seconds since 1970"), std::string::npos)
            << r.output;
        // The clock is refused before the save is created.
        EXPECT_FALSE(fs::exists(dir / "c.db"));
    }
}

TEST_F(ApplicationTest, AWindowedRunWithoutADisplaySaysSoBeforeTouchingTheSave) {
    // No display and no driver of SDL's own choosing: the run must not fall back to drawing unseen.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // The value is copied into a string first, as the pointer from getenv need not outlive the
        // unsetenv.
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        ::unsetenv(name);
    }
    const fs::path save = dir / "s.db";
    RunResult r = RunGame("--frames 5 --save " + save.string());
    // Restored before the checks, since later tests in this process may need the display: the
    // windowed case of the quit test looks for DISPLAY.
    for (const auto& [name, value] : saved)
        ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    // The message has to offer the way out as well as the cause.
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(save));
}

// The first column of the first row of a query on a save, as text; "" when there is none.
std::string Query(const fs::path& db, const std::string& sql) {
    sqlite3* raw = nullptr;
    std::string result;
    // Opened for writing because the tests also change rows through this function. Without the
    // create flag, a missing file gives "" and is not created.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // A statement that returns no rows, such as an INSERT, is carried out by this one step and
        // gives "". An SQL NULL gives "" too, as a string cannot be built from a null pointer.
        // Failures look the same, so callers see a lost write only in their later checks.
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);
    return result;
}

constexpr int64_t kStart = 1'800'000'000;

// Prepares a save as if the player left two hours ago, waits until the running game has stored the
// return, ends it in one of several ways and then reads what the file holds.
TEST_F(ApplicationTest, EveryQuitPathLeavesThePoolsAndStampsStored) {
    struct Case {
        const char* name;
        int signal;
        bool windowed;
        bool quitPath;  // false: killed, no quit step runs
    };
    const Case cases[] = {
        {"sigterm", SIGTERM, false, true},
        {"sigint", SIGINT, false, true},
        // A windowed run turns SIGTERM into the window's close request.
        {"window-closed", SIGTERM, true, true},
        // Two hours after the stamp, killed a second or so after the return: the share is in the file.
        {"killed-after-the-return", SIGKILL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skips this row alone. GTEST_SKIP would leave the whole test, and the kill case after it
        // would not run.
        if (c.windowed && !std::getenv("DISPLAY")) {
            std::printf("  (%s skipped: no display)\n", c.name);
            continue;
        }
        const fs::path save = dir / (std::string(c.name) + ".db");
        // One frame is enough to create the database and its kv table, which the statements below
        // write to.
        ASSERT_EQ(RunGame("--headless --frames 1 --save " + save.string()).exitCode, 0);
        // The game's clock starts at kStart and moves with its frames; the run is paced in real time, so
        // its frames never get ahead of the time that passes here.
        ::setenv("STACKWORKS_TEST_CLOCK", std::to_string(kStart).c_str(), 1);
        // Taken before the fork, so the time measured from here is at least as long as the game's
        // own running time.
        const auto forked = std::chrono::steady_clock::now();
        const int64_t away = kStart - 7200;
        // A floor at level 1 gives the factory something to earn while away; without income the
        // pool would stay at zero and the wait below would not end.
        Query(save, "INSERT OR REPLACE INTO kv VALUES('1_Floor_1', 'int', 1)");
        Query(save,
              "INSERT OR REPLACE INTO kv VALUES('OfflineDate', 'string', '" + std::to_string(away) + "')");
        // With the old pool gone, an amount found later must come from this run.
        Query(save, "DELETE FROM kv WHERE key = 'Factory1_Coin'");

        // The child replaces itself with the game directly, with no shell between, so the signal
        // sent to its id reaches the game itself.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            if (c.windowed) {
                execl(STACKWORKS_BINARY, STACKWORKS_BINARY, "--save", save.c_str(),
                      static_cast<char*>(nullptr));
            } else {
                // Without --frames, the run goes on until the signal comes.
                execl(STACKWORKS_BINARY, STACKWORKS_BINARY, "--headless", "--save", save.c_str(),
                      static_cast<char*>(nullptr));
            }
            // Reached when exec fails. _exit leaves without running the test process's exit
            // handlers or flushing its copied buffers.
            _exit(127);
        }
        ::unsetenv("STACKWORKS_TEST_CLOCK");
        // The loading window holds three seconds of the game's clock; play, and with it the return, begins
        // then: wait until the file shows the return and its share, then signal.
        const int64_t started = kStart + 3;
        // The leading "0" makes a missing row parse as 0 where an empty string would throw, and it
        // does not change a stored number: "01800000003" is still 1800000003.
        auto storedStamp = [&save] {
            return std::stoll("0" + Query(save, "SELECT value FROM kv WHERE key = 'OfflineDate'"));
        };
        auto storedPool = [&save] {
            return std::stod("0" + Query(save, "SELECT value FROM kv WHERE key = 'Factory1_Coin'"));
        };
        int status = 0;
        while (!(storedStamp() >= started && storedPool() > 0.0)) {
            // WNOHANG makes this return 0 while the child runs. Without the check, a game that
            // ended early would leave the loop waiting for good.
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the game ended before its return was stored";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(kill(child, c.signal), 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.quitPath) {
            // A game killed by the signal would fail here: SIGTERM and SIGINT have to lead to a
            // normal exit.
            ASSERT_TRUE(WIFEXITED(status))
                << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        // The game rounds its stamps to the nearest second.
        const int64_t latest =
            kStart + 1 +
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - forked)
                .count();
        // Matters most for the killed run, which had no chance to close the database.
        EXPECT_EQ(Query(save, "PRAGMA integrity_check"), "ok");
        const int64_t stamp = storedStamp();
        EXPECT_GE(stamp, started) << "the return (and the quit) moved the stamp on";
        // The bound is the whole seconds since the fork plus one for rounding. After 4.6 s it is
        // kStart + 5, and a stamp of 4.6 s also rounds to kStart + 5.
        EXPECT_LE(stamp, latest);
        const double pool = std::stod("0" + Query(save, "SELECT value FROM kv WHERE key = 'Factory1_Coin'"));
        EXPECT_GT(pool, 0.0) << "the offline share (and the production) is stored";
        // max gives one row even when no Gold row exists, and coalesce turns its NULL into '0'.
        // The offline share must wait in the pool, not go to the wallet.
        EXPECT_EQ(Query(save, "SELECT coalesce(max(value), '0') FROM kv WHERE key = 'Gold'"), "0");
        // A killed run takes no quit step, so this stamp is not asked of it.
        if (c.quitPath) {
            const int64_t boost =
                std::stoll("0" + Query(save, "SELECT value FROM kv WHERE key = 'BoostLastTime_Boost_x2'"));
            EXPECT_GE(boost, started);
            EXPECT_LE(boost, latest);
        }
    }
}

}  // namespace

namespace {

// Waits 4 s of game time, one more than the loading window holds, then has the script write the
// dump. The run ends with the script, as no --frames is given.
TEST_F(ApplicationTest, AScriptedRunReachesTheMainStateAndDumpsItsWindows) {
    const fs::path script = dir / "start.txt";
    const fs::path dump = dir / "dump.json";
    std::ofstream(script) << "wait 4\ndump " << dump.string() << "\n";
    RunResult r = RunGame("--headless --save " + (dir / "s.db").string() + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"MainWindow\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"TopDataWindow\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"LoadingWindow\""), std::string::npos) << text;
    // With exceptions off, bad JSON gives a discarded value, which the next check reports with the
    // text. The lookups after it need an object that has these keys.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << text;
    EXPECT_EQ(parsed["gameState"], "Main");
    EXPECT_EQ(parsed["gold"], 0.0);
    EXPECT_EQ(parsed["factory"], 1);
    ASSERT_EQ(parsed["factories"].size(), 25u);
    EXPECT_EQ(parsed["factories"][0]["floors"].size(), 10u);
    std::ifstream analytics(dir / "state" / "stackworks" / "analytics.jsonl");
    ASSERT_TRUE(analytics) << "the run writes its analytics file";
    int lines = 0;
    // The file holds one JSON object per line, so each line must parse alone and carry the same
    // five keys.
    for (std::string line; std::getline(analytics, line); ++lines) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        for (const char* key : {"time", "session_id", "user_id", "kind", "fields"}) {
            EXPECT_TRUE(event.contains(key)) << key << " missing in " << line;
        }
    }
    // An empty file would pass the loop above without a single check.
    EXPECT_GT(lines, 0);
}

TEST_F(ApplicationTest, AFailingScriptCommandNamesItsLineAndFailsTheRun) {
    struct Case {
        std::string script;
        int exitCode;
        std::string expected;
    };
    // Lines count from 1. The first row fails when the command finds no object; 1e308 is a valid
    // double and is still refused as a wait.
    const Case cases[] = {
        {"wait 4\nclick No/Such/Button\n", 1, "script line 2: click: no object at \"No/Such/Button\""},
        {"wait 1\nfly away\n", 1, "line 2: unknown command \"fly\""},
        {"wait 1\nkey notakey\n", 1, "line 2: expected \"key NAME\""},
        {"wait 1e308\n", 1, "line 1: expected \"wait SECONDS\""},
        {"wait 1\nscreenshot a.png\n", 1, "line 2: screenshot needs a window"},
    };
    for (const Case& c : cases) {
        const fs::path script = dir / "bad.txt";
        // Opening for output truncates, so nothing of the previous row's script is left behind.
        std::ofstream(script) << c.script;
        RunResult r =
            RunGame("--headless --save " + (dir / "s.db").string() + " --script " + script.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

}  // namespace
