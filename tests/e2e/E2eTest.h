#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/SdlWindow.h"
#include "support/RunBinary.h"
#include "support/SignIn.h"
#include "support/TempDir.h"

namespace e2e {

// The real executable in a real window (under Xvfb), driven by scripts. Each test has its own save, state
// folders and artifacts folder (e2e-artifacts/<test name> in the build folder), where its pictures and the
// game's output stay for a person to look at. Without a display the test skips.
class E2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::SdlWindow::DisplayAvailable())
            GTEST_SKIP() << "no display: run the tests under xvfb-run";
        // Quiet and the same everywhere: no sound server is asked; analytics and saves stay in the test's
        // folder.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_STATE_HOME", (temp / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        test_support::UseTestClock();
        artifacts = std::filesystem::path(STACKWORKS_E2E_ARTIFACTS) /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(artifacts);
        std::filesystem::create_directories(artifacts);
    }

    // The game on the test's save with these arguments; its output is kept in the artifacts as `log`.
    test_support::RunResult Run(const std::string& args, const std::string& log = "output.txt") {
        test_support::RunResult r = test_support::RunStackworks("--save " + save.string() + " " + args);
        std::ofstream(artifacts / log) << r.output;
        return r;
    }
    test_support::RunResult RunScript(const std::string& script, const std::string& args = "",
                                      const std::string& log = "output.txt") {
        const std::filesystem::path file = temp / "script.txt";
        std::ofstream(file) << script;
        return Run("--script " + file.string() + " " + args, log);
    }

    // A dump a script wrote to Temp(name); not an object when it is missing or broken.
    nlohmann::json Dump(std::string_view name) const {
        std::ifstream in(temp / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string Artifact(std::string_view name) const { return (artifacts / name).string(); }
    std::string Temp(std::string_view name) const { return (temp / name).string(); }

    test_support::TempDir temp;
    std::filesystem::path save = temp / "s.db";
    std::filesystem::path artifacts;
};

}  // namespace e2e
