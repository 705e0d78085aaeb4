// A return after two hours away in a real window: the offline offer pops in over the dimmed game, its
// diamond button answers a short wallet with the tip, and the pictures show the card, its amount and its
// buttons where a player looks for them. The pictures stay in the build folder's e2e-artifacts/.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/platform/SdlWindow.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace e2e {
namespace {

// Regions of the 9:16 picture from the window's layout (720 x 1280 design, measured from the top-left).
constexpr Region kTitle{0.25f, 0.24f, 0.75f, 0.29f};        // "Welcome Back!"
constexpr Region kAmount{0.45f, 0.41f, 0.72f, 0.47f};       // the offer in large type
constexpr Region kCardMargin{0.09f, 0.3f, 0.15f, 0.75f};    // the white card beside its content
constexpr Region kAdButtonTop{0.2f, 0.516f, 0.8f, 0.524f};  // the green ad button, above its caption
constexpr Region kDiamondTop{0.2f, 0.618f, 0.8f, 0.626f};   // the blue diamond button, above its caption
constexpr Region kMaskBeside{0.005f, 0.35f, 0.06f, 0.65f};  // the dimmed game beside the card
constexpr Region kTipLeft{0.17f, 0.15f, 0.25f, 0.19f};  // the dark tip pill above the card, beside its text

// The CEO list (card moved 36 down, the list 30 up in it, rows of 150 with 12 between, 10 from the top):
// the upgrade button's top edge in the first and second rows.
constexpr Region kFirstRowUpgrade{0.73f, 0.237f, 0.85f, 0.243f};
constexpr Region kSecondRowUpgrade{0.73f, 0.364f, 0.85f, 0.37f};

bool IsDark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}

bool IsBlue(Rgb c) {
    return c.b - c.r >= 60 && c.b >= 170 && c.g >= 120;
}

class OfflineWindowTest : public E2eTest {
protected:
    // A save whose first floor produces and whose player left two hours ago.
    void SeedTwoHoursAway() {
        engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("1_Floor_1", 1);
        opened.store->SetString("OfflineDate", std::to_string(test_support::kTestClockStart - 7200));
        opened.store->Checkpoint();
    }

    static bool HasText(const nlohmann::json& dump, const std::string& window, const std::string& text) {
        for (const nlohmann::json& entry : dump["texts"]) {
            if (entry["window"] == window && entry["text"] == text) return true;
        }
        return false;
    }
};

TEST_F(OfflineWindowTest, AReturnAfterTwoHoursShowsTheOfferAndAShortWalletGetsTheTip) {
    SeedTwoHoursAway();
    const std::string script = "wait 4.5\nscreenshot " + Artifact("offer.png") + "\ndump " +
                               Temp("offer.json") +
                               "\nclick Win_OfflineWindow/Root/BG/btnDiamond\nwait 0.5\nscreenshot " +
                               Artifact("tip.png") + "\ndump " + Temp("tip.json") + "\nquit\n";
    const test_support::RunResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const nlohmann::json offer = Dump("offer.json");
    ASSERT_TRUE(offer.is_object()) << r.output;
    EXPECT_EQ(offer["windows"].back(), "OfflineWindow");
    EXPECT_TRUE(HasText(offer, "OfflineWindow", "Welcome Back!"));
    EXPECT_TRUE(HasText(offer, "OfflineWindow", "50")) << "the diamond price";
    const nlohmann::json tip = Dump("tip.json");
    ASSERT_TRUE(tip.is_object()) << r.output;
    EXPECT_TRUE(HasText(tip, "MsgTipWindow", "Not much diamonds"));
    EXPECT_EQ(tip["gold"], offer["gold"]) << "nothing paid without diamonds";

    const Picture picture(Artifact("offer.png"));
    ASSERT_TRUE(picture.loaded());
    EXPECT_GT(picture.Share(kTitle, IsDark), 0.05) << "the title's letters";
    EXPECT_GT(picture.Share(kAmount, IsDark), 0.05) << "the amount in large type";
    EXPECT_GT(picture.Share(kCardMargin, IsLight), 0.95) << "the white card";
    EXPECT_GT(picture.Share(kAdButtonTop, IsGreen), 0.9) << "the green ad button";
    EXPECT_GT(picture.Share(kDiamondTop, IsBlue), 0.9) << "the blue diamond button";
    EXPECT_LT(picture.Share(kMaskBeside, IsSky), 0.05) << "the game beside the card is dimmed";

    const Picture withTip(Artifact("tip.png"));
    ASSERT_TRUE(withTip.loaded());
    EXPECT_GT(withTip.Share(kTipLeft, IsDark), 0.8) << "the dark tip pill";
    EXPECT_GT(withTip.Share(kCardMargin, IsLight), 0.95) << "the offer stays open, the tip above it";
}

TEST_F(OfflineWindowTest, TheCEOWindowHiresTheFreeFirstCEOAndShowsItsRowWithItsUpgrade) {
    const std::string script =
        "wait 4\nopen CEOWindow\nwait 0.5\nclick Win_CEOWindow/Root/BG/hire/btnHire\n"
        "wait 0.2\nscreenshot " +
        Artifact("hired.png") + "\ndump " + Temp("hired.json") + "\nquit\n";
    const test_support::RunResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json hired = Dump("hired.json");
    ASSERT_TRUE(hired.is_object()) << r.output;
    EXPECT_TRUE(HasText(hired, "CEOWindow", "Lv 1"));
    EXPECT_TRUE(HasText(hired, "CEOWindow", "Offline time +30 min\nOffline profit +10%"));
    EXPECT_TRUE(HasText(hired, "CEOWindow", "20")) << "the next hire's price";

    const Picture picture(Artifact("hired.png"));
    ASSERT_TRUE(picture.loaded());
    EXPECT_GT(picture.Share(kFirstRowUpgrade, IsBlue), 0.8) << "the hired CEO's upgrade button";
    EXPECT_LT(picture.Share(kSecondRowUpgrade, IsBlue), 0.1) << "an unhired CEO has none";
}

}  // namespace
}  // namespace e2e
