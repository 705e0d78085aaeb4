#pragma once

// The commands the README shows, and the rules that say which of them the tests run and how: every command
// is either run, as a reader would type it, or named with the reason it cannot run unattended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace test_support {

namespace fs = std::filesystem;

struct Example {
    int line = 0;         // in README.md
    std::string command;  // without its trailing comment
};

// The commands of the README's ```sh blocks.
inline std::vector<Example> ReadExamples() {
    std::ifstream in(STACKWORKS_README);
    std::vector<Example> examples;
    std::string text;
    bool inBlock = false;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.starts_with("```")) {
            inBlock = !inBlock && text == "```sh";
            continue;
        }
        if (!inBlock || text.empty() || text.starts_with("#")) continue;
        // A comment starts after at least two blanks; a '#' inside a quoted script does not.
        const size_t comment = text.find("  #");
        std::string command = text.substr(0, comment);
        while (!command.empty() && command.back() == ' ')
            command.pop_back();
        examples.push_back({line, command});
    }
    return examples;
}

enum class Way { Headless, Window, Skip };

struct Rule {
    const char* start;  // the command begins with this
    Way way;
    const char* why;  // for the commands not run
};

// First match wins.
inline const Rule kRules[] = {
    {"./run [ARGS]", Way::Skip, "a placeholder for any of the others"},
    {"./test", Way::Skip, "the test suite itself"},
    {"./run sim", Way::Skip, "the balance simulator runs for minutes; its own tests cover its options"},
    {"scripts/", Way::Skip, "packages, fuzzes or kills the game in a loop for minutes"},
    {"sudo ", Way::Skip, "installs on the machine"},
    {"cmake ", Way::Skip, "a release build"},
    {"build/release/", Way::Skip, "a benchmark of a release build"},
    {"stackworks save restore ", Way::Skip, "names a backup of the reader's own"},
    {"printf ", Way::Headless, nullptr},
    {"./run --headless", Way::Headless, nullptr},
    {"./run check-data", Way::Headless, nullptr},
    {"./run --help", Way::Headless, nullptr},
    {"stackworks ", Way::Headless, nullptr},
    {"./run --frames", Way::Window, nullptr},
    {"./run --script", Way::Window, nullptr},
    {"xvfb-run ", Way::Window, nullptr},
    // The plain windowed runs play until the player closes the window.
    {"./run", Way::Skip, "plays until the player closes the window"},
};

inline const Rule* RuleFor(const std::string& command) {
    for (const Rule& rule : kRules) {
        if (command.starts_with(rule.start)) return &rule;
    }
    return nullptr;
}

// The command as the shell runs it here: the game's binary for `./run` and `stackworks`, placeholders left
// out.
inline std::string Runnable(std::string command) {
    const std::string binary = STACKWORKS_BINARY;
    for (const char* placeholder : {" [DIR]"}) {
        if (const size_t at = command.find(placeholder); at != std::string::npos)
            command.erase(at, std::string(placeholder).size());
    }
    for (size_t at; (at = command.find("./run ")) != std::string::npos;)
        command.replace(at, 5, binary);
    if (command.starts_with("stackworks ")) command.replace(0, 10, binary);
    return command;
}

class ReadmeExamplesTest : public ::testing::Test {
protected:
    // Runs the example in the test's folder, the working folder of a reader who ran the ones before it, with
    // its state and default save under `home`.
    RunResult RunExample(const Example& e, const fs::path& home) {
        const std::string command = "cd '" + dir.path().string() + "' && XDG_DATA_HOME='" +
                                    (home / "data").string() + "' XDG_STATE_HOME='" +
                                    (home / "state").string() + "' SDL_AUDIODRIVER=dummy " +
                                    Runnable(e.command) + " 2>&1";
        return RunShell(command);
    }

    // Runs every example that the rules give `way`; files the examples write with printf come first, as
    // the commands that read them may stand earlier in the README.
    void RunAll(Way way) {
        const std::vector<Example> examples = ReadExamples();
        ASSERT_GT(examples.size(), 10u) << "the README was not found or has lost its examples";
        std::vector<Example> ordered;
        for (const Example& e : examples) {
            const Rule* rule = RuleFor(e.command);
            ASSERT_NE(rule, nullptr) << "README line " << e.line
                                     << " is neither run nor skipped: " << e.command;
            if (e.command.starts_with("printf ")) ordered.insert(ordered.begin(), e);
            if (rule->way == way && !e.command.starts_with("printf ")) ordered.push_back(e);
        }
        int run = 0;
        for (const Example& e : ordered) {
            SCOPED_TRACE("README line " + std::to_string(e.line) + ": " + e.command);
            // The save tools work on the save the examples before them played, as on the reader's machine.
            const bool saveTool = e.command.starts_with("stackworks save");
            const fs::path home =
                saveTool ? dir.path() / "reader" : dir.path() / ("home-" + std::to_string(e.line));
            if (saveTool && !fs::exists(home / "data" / "stackworks" / "save.db")) {
                fs::create_directories(home / "data" / "stackworks");
                ASSERT_TRUE(fs::exists(dir.path() / "s.db")) << "the first examples play s.db";
                fs::copy_file(dir.path() / "s.db", home / "data" / "stackworks" / "save.db");
            }
            const RunResult r = RunExample(e, home);
            EXPECT_EQ(r.exitCode, 0) << r.output;
            ++run;
        }
        EXPECT_GT(run, 0);
    }

    TempDir dir;
};

}  // namespace test_support
