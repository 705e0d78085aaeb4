// The README's window examples in a real window (under Xvfb), as a reader would type them.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/E2eTest.h"
#include "support/ReadmeExamples.h"

namespace e2e {
namespace {

class ReadmeWindowExamples : public test_support::ReadmeExamplesTest {};

TEST_F(ReadmeWindowExamples, TheWindowExamplesRun) {
    if (!engine::SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display: run the tests under xvfb-run";
    RunAll(test_support::Way::Window);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace
}  // namespace e2e
