// The real game in a real window: scripts drive it through loading into the main screen, and the pictures
// it takes are checked for what a player would see there. The pictures stay in the build folder's
// e2e-artifacts/ for a person to look at.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/platform/SdlWindow.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace e2e {
namespace {

// Regions of the 9:16 picture, from the design's layout (720 x 1280, measured from the top-left).
constexpr Region kTopEdge{0.0f, 0.0f, 1.0f, 0.012f};       // above everything: the sky
constexpr Region kTopCorner{0.0f, 0.0f, 0.08f, 0.012f};    // beside the tower's top: the sky
constexpr Region kLoadingBar{0.2f, 0.755f, 0.8f, 0.775f};  // the loading window's progress bar
constexpr Region kSkyBesideBar{0.01f, 0.755f, 0.06f, 0.775f};
constexpr Region kLoadingTitle{0.2f, 0.475f, 0.8f, 0.51f};    // "Stackworks"
constexpr Region kLoadingIcon{0.36f, 0.26f, 0.64f, 0.43f};    // the factory emoji
constexpr Region kCoinPill{0.15f, 0.045f, 0.4f, 0.075f};      // the currency bar's cash pill
constexpr Region kCollectButton{0.25f, 0.87f, 0.75f, 0.95f};  // the big green button
constexpr Region kBottomBar{0.02f, 0.965f, 0.98f, 0.995f};    // the white bar under the buttons

bool IsDark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}

class GameWindowTest : public E2eTest {};

TEST_F(GameWindowTest, AScriptedRunShowsTheLoadingScreenAndThenTheMainScreen) {
    const std::string script =
        "frames 30\n"
        "screenshot " +
        Artifact("loading.png") +
        "\n"
        "wait 4\n"
        // The first floor starts production, so the collect button shows.
        "click FactoryUI/Lock/btnUpgrade\n"
        "wait 1\n"
        "screenshot " +
        Artifact("main.png") +
        "\n"
        "click Win_MainWindow/Root/BG/BtnCollect\n"
        "screenshot " +
        Artifact("after-collect.png") +
        "\n"
        "dump " +
        (temp / "dump.json").string() +
        "\n"
        "quit\n";
    const test_support::RunResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream dump(temp / "dump.json");
    const nlohmann::json state = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_TRUE(state.is_object()) << r.output;
    EXPECT_EQ(state["gameState"], "Main");

    const Picture loading(Artifact("loading.png"));
    ASSERT_TRUE(loading.loaded());
    EXPECT_EQ(loading.width(), 450);
    EXPECT_EQ(loading.height(), 800);
    EXPECT_GT(loading.Colours(), 50u) << "a blank frame";
    EXPECT_GT(loading.Share(kTopEdge, IsSky), 0.9) << "sky at the top";
    EXPECT_GT(Distance(loading.Mean(kLoadingBar), loading.Mean(kSkyBesideBar)), 30) << "the progress bar";
    EXPECT_GT(loading.Share(kLoadingTitle, IsDark), 0.03) << "the title's letters";
    EXPECT_GT(loading.Share(kLoadingIcon, [](Rgb c) { return !IsSky(c); }), 0.2) << "the factory emoji";

    const Picture main(Artifact("main.png"));
    ASSERT_TRUE(main.loaded());
    EXPECT_GT(main.Colours(), 50u) << "a blank frame";
    EXPECT_GT(main.Share(kTopCorner, IsSky), 0.9) << "sky beside the top of the tower";
    EXPECT_GT(main.Share(kCoinPill, IsLight), 0.4) << "the currency bar's cash pill";
    EXPECT_LT(main.Share(kCoinPill, IsSky), 0.2) << "the currency bar is not sky";
    EXPECT_GT(main.Share(kCollectButton, IsGreen), 0.5) << "the collect button";
    EXPECT_GT(main.Share(kBottomBar, IsLight), 0.8) << "the bottom bar";
    EXPECT_GT(Distance(main.Mean(kLoadingTitle), loading.Mean(kLoadingTitle)), 30)
        << "the loading title is gone: the tower stands there";

    EXPECT_TRUE(Picture(Artifact("after-collect.png")).loaded());
}

TEST_F(GameWindowTest, TheScreenshotFlagWritesTheWindowAfterItsFramesEvenInAWideWindow) {
    const test_support::RunResult r = Run("--size 600x800 --frames 20 --screenshot " + Artifact("wide.png"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture wide(Artifact("wide.png"));
    ASSERT_TRUE(wide.loaded()) << r.output;
    EXPECT_EQ(wide.width(), 600);
    EXPECT_EQ(wide.height(), 800);
    EXPECT_GT(wide.Colours(), 50u) << "a blank frame";
    // The 9:16 picture sits in the middle (450 of the 600 pixels); its title is there, centred.
    const Region title{0.3f, 0.475f, 0.7f, 0.51f};
    EXPECT_GT(wide.Share(title, IsDark), 0.03);
}

TEST_F(GameWindowTest, ATerminatedWindowedRunTakesTheQuitPathAndKeepsItsSave) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(STACKWORKS_BINARY, STACKWORKS_BINARY, "--save", save.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // However long the start takes here: the signal comes once the game holds its save.
    int status = 0;
    while (!fs::exists(save)) {
        ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the game ended before it opened its save";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(kill(child, SIGTERM), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(save));
}

}  // namespace
}  // namespace e2e
