/*
 * Checks how the bundle's settings are loaded, kept and read. A text source hands over the JSON
 * text, the first access parses it, and the static accessors answer from the kept result until
 * ClearSettings drops it. Source and settings are both static, so each test must set up its own
 * and the fixture removes them afterwards. The log capture shows that bad input is reported
 * without repeating its contents.
 */
#include "game/ads/SDKBundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AdsTestBed.h"

namespace {

using ads_test::ScopedEnv;
namespace bundle = VelkGames::Bundles::Internal;

class SDKBundleTest : public ::testing::Test {
protected:
    // Without this the next test would start with this one's source and parsed settings.
    void TearDown() override {
        bundle::SDKBundle::SetTextSource(nullptr);
        bundle::SDKBundle::ClearSettings();
    }
    // Clears first because settings that were already parsed are kept, and the new text would then
    // not be read. The source owns its copy of the text and can be asked more than once.
    void UseText(std::string text) {
        bundle::SDKBundle::ClearSettings();
        bundle::SDKBundle::SetTextSource(
            [text = std::move(text)](std::string_view) -> std::optional<std::string> { return text; });
    }
    engine::LogCapture log;
};

TEST_F(SDKBundleTest, TheShippedSettingsAssetHoldsEveryFieldWithItsKeysLeftEmpty) {
    std::ifstream in(ads_test::AssetDir() / "SDKBundle" / "Settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // The raw JSON is searched for the field names because the parsed settings cannot show a gap:
    // a missing field would just hold its default. If the asset cannot be opened the text is empty
    // and parse throws, which fails the test.
    const nlohmann::json raw = nlohmann::json::parse(text.str());
    for (const char* field :
         {"androidGameKey", "androidSecretKey", "iosGameKey", "iosSecretKey", "socialAppId", "enableAdmobAd",
          "enableTestmode", "interstitialIntervalTime", "androidAppId", "androidRewardUnitId",
          "androidInterUnitId", "androidBannerUnitId", "iosAppId", "iosRewardUnitId", "iosInterUnitId",
          "iosBannerUnitId", "editorAdvertisingId"})
        EXPECT_TRUE(raw.contains(field)) << field;

    bundle::SDKBundle::SetTextSource(bundle::SDKBundle::AssetFolderTextSource(ads_test::AssetDir()));
    const bundle::SDKBundleSettings* settings = bundle::SDKBundle::Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->androidGameKey.empty());
    EXPECT_TRUE(settings->androidSecretKey.empty());
    EXPECT_TRUE(settings->iosGameKey.empty());
    EXPECT_TRUE(settings->iosSecretKey.empty());
    EXPECT_TRUE(bundle::SDKBundle::IsEnableAdmob());
    EXPECT_FALSE(bundle::SDKBundle::GetRewardUnitID().empty());
    EXPECT_FALSE(bundle::SDKBundle::GetInterUnitID().empty());
    EXPECT_FALSE(bundle::SDKBundle::GetBannerUnitID().empty());
    EXPECT_TRUE(bundle::SDKBundle::GetRateUrl().empty());  // the game opens no rating page unless told
    // A field of the wrong type logs a warning, so a count of zero means that none of the asset's
    // fields was rejected.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SDKBundleTest, WithoutSettingsTheAccessorsAnswerNeutrally) {
    // Two ways to have no settings: first no source is installed, then a source whose folder does
    // not exist. Callers get null from Settings, but the accessors still return zero, false or an
    // empty string.
    EXPECT_EQ(bundle::SDKBundle::Settings(), nullptr);
    bundle::SDKBundle::SetTextSource(bundle::SDKBundle::AssetFolderTextSource("no-such-folder"));
    EXPECT_EQ(bundle::SDKBundle::Settings(), nullptr);
    EXPECT_EQ(bundle::SDKBundle::GetInterIntervalTime(), 0.0f);
    EXPECT_FALSE(bundle::SDKBundle::IsEnableAdmob());
    EXPECT_FALSE(bundle::SDKBundle::IsEnableTestMode());
    EXPECT_EQ(bundle::SDKBundle::GetRewardUnitID(), "");
}

TEST_F(SDKBundleTest, SettingsAreReadOnceAndKept) {
    int reads = 0;
    // The source counts its calls and checks the path, which is asked for without a file
    // extension. The counter is captured by reference, so the source must not be called after this
    // test; TearDown removes it.
    bundle::SDKBundle::SetTextSource([&](std::string_view path) -> std::optional<std::string> {
        EXPECT_EQ(path, "SDKBundle/Settings");
        ++reads;
        return R"({"interstitialIntervalTime": 30, "enableTestmode": true})";
    });
    EXPECT_EQ(bundle::SDKBundle::GetInterIntervalTime(), 30.0f);
    EXPECT_TRUE(bundle::SDKBundle::IsEnableTestMode());
    // The text does not name this field, so it keeps its default of false.
    EXPECT_FALSE(bundle::SDKBundle::IsEnableAdmob());
    // Three accessor calls shared one read.
    EXPECT_EQ(reads, 1);
}

TEST_F(SDKBundleTest, TextThatIsNotAJsonObjectCountsAsMissingAndIsNotEchoedToTheLog) {
    // The first text is broken JSON, the second is valid JSON but an array. Both hold the marker,
    // because nlohmann's parse errors quote part of the input and logging such an error as it
    // stands could print a key.
    for (const char* text : {R"({"androidSecretKey": "marker-7f3a", oops)", R"(["marker-7f3a"])"}) {
        log.Clear();
        UseText(text);
        EXPECT_EQ(bundle::SDKBundle::Settings(), nullptr) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SDKBundle/Settings is not a JSON object"));
        EXPECT_FALSE(log.Contains("marker-7f3a"));
    }
}

TEST_F(SDKBundleTest, AFieldOfTheWrongTypeKeepsItsDefaultAndIsNamedWithoutItsValue) {
    UseText(R"({"enableAdmobAd": "yes", "androidGameKey": 12345678, "interstitialIntervalTime": 30})");
    ASSERT_NE(bundle::SDKBundle::Settings(), nullptr);
    EXPECT_FALSE(bundle::SDKBundle::IsEnableAdmob());
    // The valid field is still taken, so one bad field does not discard the rest.
    EXPECT_EQ(bundle::SDKBundle::GetInterIntervalTime(), 30.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "field enableAdmobAd has the wrong type"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "field androidGameKey has the wrong type"));
    // The rejected game key must not show up in the warning; just the field's name may.
    EXPECT_FALSE(log.Contains("12345678"));
}

TEST_F(SDKBundleTest, KeysFromTheEnvironmentReplaceTheAssetsKeysWhenSet) {
    UseText(R"({"androidGameKey": "from-asset", "androidSecretKey": "secret-from-asset"})");
    {
        // A variable that is set but empty counts as not set, so it does not wipe out the asset's
        // key.
        ScopedEnv empty(bundle::SDKBundleSettings::GAME_KEY_ENV, "");
        EXPECT_EQ(bundle::SDKBundle::Settings()->GameKey(), "from-asset");
    }
    // The settings loaded above would otherwise be kept along with the asset's key. The text
    // source stays installed, so the next call to Settings loads the same text again, now with
    // both variables set.
    bundle::SDKBundle::ClearSettings();
    ScopedEnv game(bundle::SDKBundleSettings::GAME_KEY_ENV, "game-from-env");
    ScopedEnv secret(bundle::SDKBundleSettings::SECRET_KEY_ENV, "secret-from-env");
    EXPECT_EQ(bundle::SDKBundle::Settings()->GameKey(), "game-from-env");
    EXPECT_EQ(bundle::SDKBundle::Settings()->SecretKey(), "secret-from-env");
}

}  // namespace
