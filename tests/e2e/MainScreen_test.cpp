// The main screen in a real window from a fresh save: the first floor produces, the collect button shows the
// pool, a tap moves it into the wallet and the gold pill says so. The pictures stay in e2e-artifacts/.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/platform/SdlWindow.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace e2e {
namespace {

// The gold pill's number, and the collect button's, in the 9:16 picture (720 x 1280 design, from the top).
constexpr Region kGoldText{0.15f, 0.035f, 0.37f, 0.085f};
constexpr Region kCollectButton{0.27f, 0.87f, 0.73f, 0.95f};

bool IsGreen(Rgb c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool IsDark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}

class MainScreenTest : public E2eTest {
protected:
    test_support::RunResult RunScript(const std::string& script) {
        return E2eTest::RunScript(script, "--size 720x1280 --dt 0.05");
    }
};

// The text the dump lists for an object path's end, or "<none>".
std::string TextAt(const nlohmann::json& dump, const std::string& pathEnd) {
    for (const nlohmann::json& entry : dump["texts"]) {
        if (entry["path"].get<std::string>().ends_with(pathEnd)) return entry["text"];
    }
    return "<none>";
}

TEST_F(MainScreenTest, AFreshSaveProducesAndOneTapCollectsThePoolIntoTheGoldPill) {
    const test_support::RunResult r = RunScript(
        "wait 4\n"
        "dump " +
        Temp("fresh.json") +
        "\n"
        "click FactoryUI/Lock/btnUpgrade\n"
        // The new floor presents its product; the player takes it in and goes on.
        "wait 3\n"
        "click Win_NewProductWindow/Root/btnOK\n"
        "wait 37\n"
        "screenshot " +
        Artifact("before.png") +
        "\n"
        "dump " +
        Temp("before.json") +
        "\n"
        "click Win_MainWindow/Root/BG/BtnCollect\n"
        "dump " +
        Temp("after.json") +
        "\n"
        "wait 1.5\n"
        "screenshot " +
        Artifact("after.png") +
        "\n"
        "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json fresh = Dump("fresh.json");
    const nlohmann::json before = Dump("before.json");
    const nlohmann::json after = Dump("after.json");
    ASSERT_TRUE(fresh.is_object() && before.is_object() && after.is_object()) << r.output;

    // Nothing produced yet: the production controls wait; the arrows follow their own rules.
    EXPECT_EQ(fresh["hud"]["shown"]["btnCollect"], false);
    EXPECT_EQ(fresh["hud"]["shown"]["btnShop"], false);
    EXPECT_EQ(fresh["hud"]["gold"], "0");

    const double pool = before["factories"][0]["pool"];
    ASSERT_GT(pool, 0.0);
    EXPECT_EQ(before["hud"]["shown"]["btnCollect"], true);
    EXPECT_EQ(TextAt(before, "Win_MainWindow/Root/BG/BtnCollect/Text"), before["hud"]["coin"]);
    const double goldBefore = before["gold"];

    // A payment may land in the frame of the tap; it goes to the pool or the wallet, never lost.
    const double gold = after["gold"];
    const double poolAfter = after["factories"][0]["pool"];
    EXPECT_GE(gold - goldBefore, pool);
    EXPECT_LE(gold - goldBefore + poolAfter - pool, 20.0 + 1e-9) << "at most one floor payment in between";
    EXPECT_LE(poolAfter, 20.0);
    const std::string goldText = std::to_string(static_cast<long long>(std::llround(gold)));
    EXPECT_EQ(after["hud"]["gold"], goldText);
    EXPECT_EQ(TextAt(after, "Win_TopDataWindow/Root/up/BG/Coin/Text"), goldText);

    const Picture shotBefore(Artifact("before.png"));
    const Picture shotAfter(Artifact("after.png"));
    ASSERT_TRUE(shotBefore.loaded() && shotAfter.loaded());
    EXPECT_GT(shotBefore.Share(kCollectButton, IsGreen), 0.4) << "the collect button";
    EXPECT_GT(shotAfter.Share(kGoldText, IsDark), shotBefore.Share(kGoldText, IsDark) + 0.02)
        << "the gold pill's lone 0 has become a number of three digits";
}

}  // namespace
}  // namespace e2e
