// The progression windows in the real game: a script signs in on a fresh day, buys in the shop, claims a
// mission, spins the wheel after the simulated ad and switches the sound off, and a second run finds the
// switch still off. The pictures stay in the build folder's e2e-artifacts/ for a person to look at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// Regions of the 9:16 picture (fractions from the top-left), from the windows' layouts.
constexpr Region kDayOne{0.05f, 0.24f, 0.22f, 0.34f};         // the sign-in grid's first card: lit up gold
constexpr Region kShopBuyButton{0.12f, 0.54f, 0.42f, 0.58f};  // the first time warp's green buy button
constexpr Region kCoinPill{0.15f, 0.045f, 0.4f, 0.075f};      // the currency bar stays undimmed over the shop
constexpr Region kWheel{0.2f, 0.3f, 0.8f, 0.6f};              // the coloured segments
constexpr Region kSpinButton{0.3f, 0.79f, 0.7f, 0.84f};
constexpr Region kMissionClaim{0.69f, 0.32f, 0.87f, 0.38f};    // the complete mission's green claim button
constexpr Region kMissionCovered{0.69f, 0.48f, 0.87f, 0.54f};  // the next card's claim, covered in grey
constexpr Region kSoundSwitch{0.67f, 0.37f, 0.82f, 0.40f};     // green when on, grey when off

bool IsGold(Rgb c) {
    return c.r >= 220 && c.g >= 170 && c.b <= 110;
}

// A strong colour, as the wheel's segments are: far from grey.
bool IsVivid(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
}

bool IsGrey(Rgb c) {
    return std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 40 && c.r > 120 && c.r < 215;
}

// The shipped wheel (assets/refdata/spin.txt): segment index -> (diamonds?, value).
const std::map<int, std::pair<bool, double>> kWheelSegments = {
    {1, {false, 60}},  {2, {true, 5}},  {3, {false, 300}},  {4, {true, 10}},
    {5, {false, 600}}, {6, {true, 20}}, {7, {false, 1800}}, {8, {true, 50}},
};

class ProgressWindowsTest : public E2eTest {
protected:
    // A save of a player who has 100 diamonds, the first floor producing and a mission ready to claim.
    void SeedSave() {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        engine::KeyValueStore& kv = *opened.store;
        kv.SetString("Diamond", "100");
        kv.SetInt("1_Floor_1", 1);
        // Slot 0 of the board: play for 5 minutes, 5 played, 4 diamonds.
        kv.SetInt("MissionType_0", 100);
        kv.SetString("MissionTarget_0", "5");
        kv.SetString("MissionCur_0", "5");
        kv.SetInt("MissionReward_0", 4);
    }

    nlohmann::json Dump(const std::string& name) const { return E2eTest::Dump(name + ".json"); }
    std::string DumpCmd(const std::string& name) const {
        return "dump " + (temp / (name + ".json")).string() + "\n";
    }
    std::string Shot(const std::string& name) const {
        return "screenshot " + (artifacts / (name + ".png")).string() + "\n";
    }
    Picture Picture_(const std::string& name) const {
        return Picture((artifacts / (name + ".png")).string());
    }

    static bool HasWindow(const nlohmann::json& dump, const std::string& name) {
        for (const auto& window : dump["windows"])
            if (window == name) return true;
        return false;
    }
    // The text shown at the end of this object path in an open window, or "" when none is.
    static std::string TextAt(const nlohmann::json& dump, const std::string& pathEnd) {
        for (const auto& text : dump["texts"]) {
            const std::string path = text["path"];
            if (path.size() >= pathEnd.size() &&
                path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return text["text"];
        }
        return "";
    }
};

TEST_F(ProgressWindowsTest, SignInShopMissionSpinAndSettingsPlayThroughTheirWindows) {
    SeedSave();
    const std::string script =
        "wait 4\n" + Shot("sign") + DumpCmd("loaded") +
        // The fresh day's sign-in opened by itself: claim day 1.
        "click Win_SignWindow/panelDay/dayPrefab1/btnCanGet\n" + DumpCmd("signed") +
        "click Win_SignWindow/btnClose\n"
        "wait 0.5\n"
        // The shop: the 1-hour time warp, then the 24-hour one (too dear), then the x2 boost further down.
        "open ShopWindow\n"
        "wait 0.6\n" +
        Shot("shop") + DumpCmd("shop") +
        "click Win_ShopWindow/Root/Scroll/groups/TimeWarp/plane/item1/BG/btnBuy\n" + DumpCmd("warp") +
        "click Win_ShopWindow/Root/Scroll/groups/TimeWarp/plane/item3/BG/btnBuy\n" + DumpCmd("dear") +
        "drag 225 150 225 700 2\n" + "wait 1\n" + "drag 225 300 225 500 1\n" + "wait 2\n" +
        Shot("shop-boosts") + "click Win_ShopWindow/Root/Scroll/groups/Boost/plane/item1/BG/btnBuy\n" +
        DumpCmd("boost") +
        "key escape\n"
        "wait 0.5\n"
        // The mission window: claim the complete mission.
        "open MissionWindow\n"
        "wait 0.6\n" +
        Shot("mission") + "click Win_MissionWindow/Root/BG/missions/mission1/BG/btnCollect\n" + "wait 1.2\n" +
        DumpCmd("claimed") + "key escape\n" +
        "wait 0.5\n"
        // The wheel: paid for by the simulated ad (it runs 15 seconds), then three seconds of turning.
        "open SpinWindow\n"
        "wait 0.6\n" +
        Shot("spin") + DumpCmd("spin") + "click Win_SpinWindow/Root/BG/btnHire\n" + "wait 1\n" + Shot("ad") +
        "wait 15.5\n" + Shot("turning") + "wait 3\n" + DumpCmd("spun") + Shot("spun") +
        "key escape\n"
        "wait 0.5\n"
        // The bare main screen: the back key opens the settings; the sound goes off.
        "key escape\n"
        "wait 0.6\n" +
        "click Win_SettingWindow/Root/BG/rowSound/btnToggle\n" + "wait 0.2\n" + Shot("settings") +
        DumpCmd("settings") + "quit\n";
    const test_support::RunResult r = RunScript(script, "", "first-run.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Sign-in: open by itself over the main screen, day 1 claimed for its 500 cash.
    const nlohmann::json loaded = Dump("loaded");
    const nlohmann::json signedIn = Dump("signed");
    ASSERT_TRUE(loaded.is_object());
    EXPECT_TRUE(HasWindow(loaded, "SignWindow"));
    EXPECT_EQ(signedIn["signDay"], 1);
    EXPECT_DOUBLE_EQ(signedIn["gold"].get<double>() - loaded["gold"].get<double>(), 500);

    // Shop: an hour of income for 20 diamonds, the x2 boost for 10, and nothing for a price above the purse.
    const nlohmann::json shop = Dump("shop");
    const nlohmann::json warp = Dump("warp");
    const nlohmann::json boost = Dump("boost");
    const nlohmann::json dear = Dump("dear");
    const double income = shop["secondIncome"];
    ASSERT_GT(income, 0.0) << "the first floor produces";
    EXPECT_DOUBLE_EQ(shop["diamonds"], 100);
    EXPECT_NEAR(warp["gold"].get<double>() - shop["gold"].get<double>(), 3600 * income, 1e-6);
    EXPECT_DOUBLE_EQ(warp["diamonds"], 80);
    EXPECT_DOUBLE_EQ(dear["diamonds"], 80);
    EXPECT_DOUBLE_EQ(dear["gold"], warp["gold"]);
    // The tip: in the tip window's text where the game has one, else in the log of the model's tip hook.
    EXPECT_TRUE(r.output.find("Not much diamonds") != std::string::npos ||
                dear.dump().find("Not much diamonds") != std::string::npos)
        << "the tip for the dear time warp";
    EXPECT_DOUBLE_EQ(boost["boostMul"], 2);
    EXPECT_DOUBLE_EQ(boost["diamonds"], 70);

    // Mission: 4 diamonds for the complete mission.
    EXPECT_DOUBLE_EQ(Dump("claimed")["diamonds"], 74);

    // Spin: the segment the wheel landed on paid its prize.
    const nlohmann::json before = Dump("spin");
    const nlohmann::json after = Dump("spun");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(r.output, match, std::regex("spin index:(\\d+)"))) << "the wheel turned";
    const auto& [diamonds, value] = kWheelSegments.at(std::stoi(match[1]));
    if (diamonds) {
        EXPECT_DOUBLE_EQ(after["diamonds"].get<double>() - before["diamonds"].get<double>(), value);
    } else {
        EXPECT_NEAR(after["gold"].get<double>() - before["gold"].get<double>(),
                    before["secondIncome"].get<double>() * value, 1e-6);
    }

    // Settings: opened by the back key, the sound switched off.
    const nlohmann::json settings = Dump("settings");
    EXPECT_TRUE(HasWindow(settings, "SettingWindow"));
    EXPECT_EQ(TextAt(settings, "rowSound/btnToggle/Text"), "OFF");
    EXPECT_EQ(TextAt(settings, "rowMusic/btnToggle/Text"), "ON");

    // The pictures.
    const Picture sign = Picture_("sign");
    ASSERT_TRUE(sign.loaded());
    EXPECT_GT(sign.Share(kDayOne, IsGold), 0.4) << "today's card is lit up";
    const Picture shopShot = Picture_("shop");
    EXPECT_GT(shopShot.Share(kShopBuyButton, IsGreen), 0.5) << "the big green buy button";
    EXPECT_GT(shopShot.Share(kCoinPill, IsLight), 0.4) << "the currency bar above the shop";
    const Picture missionShot = Picture_("mission");
    EXPECT_GT(missionShot.Share(kMissionClaim, IsGreen), 0.5) << "the complete mission can be claimed";
    EXPECT_GT(missionShot.Share(kMissionCovered, IsGrey), 0.5) << "an incomplete one is covered";
    const Picture spinShot = Picture_("spin");
    EXPECT_GT(spinShot.Colours(), 50u);
    EXPECT_GT(spinShot.Share(kSpinButton, IsGreen), 0.5) << "the spin button";
    EXPECT_GT(spinShot.Share(kWheel, IsVivid), 0.5) << "coloured segments";
    const Picture settingsShot = Picture_("settings");
    EXPECT_GT(settingsShot.Share(kSoundSwitch, IsGrey), 0.3) << "the sound switch is off";

    // A second start the same day: no sign-in over the screen, and the sound is still off.
    const test_support::RunResult second =
        RunScript("wait 4\n" + DumpCmd("restart") + "key escape\n" + "wait 0.6\n" + Shot("settings-again") +
                      DumpCmd("again") + "quit\n",
                  "", "second-run.txt");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_FALSE(HasWindow(Dump("restart"), "SignWindow")) << "once a day";
    EXPECT_EQ(TextAt(Dump("again"), "rowSound/btnToggle/Text"), "OFF");
    EXPECT_GT(Picture_("settings-again").Share(kSoundSwitch, IsGrey), 0.3);
}

}  // namespace
}  // namespace e2e
