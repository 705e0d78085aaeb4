// Every command the README shows is either run here, as a reader would type it, or named with the reason it
// cannot run unattended; a new example that is neither fails the test, so the README stays true. The window
// examples run with the end-to-end tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/ReadmeExamples.h"

namespace fs = std::filesystem;

namespace {

using test_support::Example;
using test_support::ReadExamples;
using test_support::Rule;
using test_support::RuleFor;
using test_support::Way;

class ReadmeExamples : public test_support::ReadmeExamplesTest {};

TEST_F(ReadmeExamples, EveryExampleIsRunOrSaysWhyNot) {
    for (const Example& e : ReadExamples()) {
        const Rule* rule = RuleFor(e.command);
        EXPECT_NE(rule, nullptr) << "README line " << e.line << ": " << e.command;
        if (rule != nullptr && rule->way == Way::Skip) {
            EXPECT_NE(rule->why, nullptr);
        }
    }
}

TEST_F(ReadmeExamples, TheHeadlessExamplesRunAndTheScriptDoesWhatItSays) {
    RunAll(Way::Headless);
    // "build the first floor, take in its product, let it produce, collect": the wallet holds the pool.
    std::ifstream in(dir.path() / "d.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["factories"][0]["floors"][0], 1);
    EXPECT_GT(dump["gold"].get<double>(), 0.0);
    EXPECT_TRUE(fs::exists(dir.path() / "my-save.txt"));
}

}  // namespace
