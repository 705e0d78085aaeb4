/*
 * Checks the start-up of the whole bundle as a component in a scene. Adding the component loads
 * the settings, starts the analytics and, if the settings allow it, the ads, all before
 * AddComponent returns. The fixture supplies the settings text and the save, and sends the
 * analytics file to a temporary folder. The last test then plays more than a minute of frames and
 * follows the events into that file, making sure the keys show up neither there nor in the log.
 */
#include "game/ads/VelkSDKBundleBehaviour.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include <nlohmann/json.hpp>

#include "AdsTestBed.h"
#include "game/ads/JsonlAnalyticsClient.h"
#include "game/foundation/CoDelegator.h"

namespace {

namespace bundle = VelkGames::Bundles::Internal;
using ads_test::AdsTestBed;
using ads_test::ReadLines;
using ads_test::ScopedEnv;
using ads_test::SettingsJson;
using ads_test::TempDir;
using bundle::SDKBundleStartupError;
using bundle::VelkSDKBundleBehaviour;
using Json = nlohmann::json;

class BundleTest : public AdsTestBed {
protected:
    // The file path must be set before a test adds the component, because start-up is when
    // analytics begins to write. The base class clears the path again in its TearDown.
    void SetUp() override {
        AdsTestBed::SetUp();
        bundle::AnalyticsManager::SetFilePath(dir / "analytics.jsonl");
    }
    // Expects the start-up to fail with `message`, raised and logged.
    void ExpectStartupError(engine::GameObject& object, const char* message) {
        // Start-up runs inside AddComponent, so its error can be caught right here. Returning
        // normally is a failure, and an exception of another type is not caught and fails the test
        // too.
        try {
            object.AddComponent<VelkSDKBundleBehaviour>();
            ADD_FAILURE() << "no error raised";
        } catch (const SDKBundleStartupError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message));
        // The error must come before analytics is started, so a refused bundle records no events.
        EXPECT_FALSE(bundle::AnalyticsManager::Instance().IsInitialized());
    }
    TempDir dir;
};

TEST_F(BundleTest, StartUpFailsWhenItsObjectIsNotAtTheRootOfTheScene) {
    engine::GameObject& parent = scene.CreateObject("Launch");
    // The bundle is created as a child of "Launch", which is what makes its start-up refuse.
    ExpectStartupError(parent.CreateChild("VelkSDKBundle"),
                       "VelkSDKBundle prefab HAS to be at the ROOT level!");
}

TEST_F(BundleTest, MissingOrDamagedSettingsAreLoggedAndTheBundleStartsWithoutAds) {
    const std::optional<std::string> texts[] = {std::nullopt, "{not json", "[1, 2]", ""};
    for (const std::optional<std::string>& text : texts) {
        SCOPED_TRACE(text.value_or("(no file)"));
        // Cleared in each round, so the error found below belongs to the current text.
        log.Clear();
        bundle::SDKBundle::ClearSettings();
        bundle::SDKBundle::SetTextSource([text](std::string_view) { return text; });
        engine::GameObject& object = scene.CreateObject("VelkSDKBundle");
        // Unlike a wrong place in the scene, unusable settings are logged but raise nothing: the
        // game goes on without ads.
        EXPECT_NO_THROW(object.AddComponent<VelkSDKBundleBehaviour>());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find VelkSDKBundle Settings file."));
        EXPECT_EQ(scene.Find("AdManager"), nullptr);
    }
}

TEST_F(BundleTest, StartUpBringsUpAnalyticsAndAdsAndASecondBundleRemovesItself) {
    auto& first = scene.CreateObject("VelkSDKBundle").AddComponent<VelkSDKBundleBehaviour>();
    EXPECT_EQ(VelkSDKBundleBehaviour::Instance(), &first);
    EXPECT_NE(first.gameObject().GetComponent<CoDelegator>(), nullptr);
    EXPECT_TRUE(bundle::AnalyticsManager::Instance().IsInitialized());
    // The bundle's own client has taken the place of the fixture's recorder, so game events now go
    // to the file.
    EXPECT_EQ(&Analytics::Current(), bundle::AnalyticsManager::Instance().client());
    EXPECT_NE(scene.Find("AdManager"), nullptr);
    // True although no frame has been ticked and the test installed no network: the bundle brings
    // its own.
    EXPECT_TRUE(handler().isInitSuccess);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SDKBundle/VelkSDKBundle: Initializing Ad"));

    scene.CreateObject("VelkSDKBundle2").AddComponent<VelkSDKBundleBehaviour>();
    // The whole second object is gone, not just its component, and the first bundle remains the
    // instance.
    EXPECT_EQ(scene.Find("VelkSDKBundle2"), nullptr);
    EXPECT_EQ(VelkSDKBundleBehaviour::Instance(), &first);
}

TEST_F(BundleTest, AdsStayOffWhenTheSettingsDisableThem) {
    // The second argument turns ads off; analytics must start all the same.
    UseSettings(SettingsJson(15.0f, false));
    scene.CreateObject("VelkSDKBundle").AddComponent<VelkSDKBundleBehaviour>();
    EXPECT_TRUE(bundle::AnalyticsManager::Instance().IsInitialized());
    EXPECT_EQ(scene.Find("AdManager"), nullptr);
    EXPECT_FALSE(log.Contains("Initializing Ad"));
}

TEST_F(BundleTest, AHeadlessRunWritesAWellFormedAnalyticsFileAndNoKeyAppearsAnywhere) {
    ScopedEnv game(bundle::SDKBundleSettings::GAME_KEY_ENV, "gk-0a1b2c3d4e");
    ScopedEnv secret(bundle::SDKBundleSettings::SECRET_KEY_ENV, "sk-9f8e7d6c5b");
    // Drops any settings loaded before the variables were set. The asset's own keys are empty, so
    // HasKeys below can be true only if the keys came from the environment.
    bundle::SDKBundle::ClearSettings();
    bundle::SDKBundle::SetTextSource(bundle::SDKBundle::AssetFolderTextSource(ads_test::AssetDir()));

    scene.CreateObject("VelkSDKBundle").AddComponent<VelkSDKBundleBehaviour>();
    ASSERT_TRUE(bundle::AnalyticsManager::Instance().client()->HasKeys());

    // Seventy seconds of play at 20 frames a second with the network's own timings: one rewarded video, one
    // break.
    int paid = 0;
    // 1400 frames of 0.05 seconds make 70 seconds. The rewarded ad is asked for at frame 200,
    // after 10 seconds, which gives the first loads time to finish; the interstitial follows at
    // frame 900, after 45 seconds.
    for (int frame = 0; frame < 1400; ++frame) {
        if (frame == 200) ads().ShowRewardAD(ADType::FlyBoost, [&] { ++paid; });
        if (frame == 900) ads().ShowShowInterstitialAD();
        scene.Tick(0.05f);
    }
    // Pausing and coming back is what should produce the "session:resume" looked for below.
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    Analytics::Current().DesignEvent("FactoryUnlock:1");
    // The reward callback must run exactly once, not merely at least once.
    EXPECT_EQ(paid, 1);

    const auto path = dir / "analytics.jsonl";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_GT(lines.size(), 10u);
    std::set<std::string> ids;
    // The id kept in the save must be the one written on every line.
    const std::string user = store.GetString("VELK_ANALYTICS_USER_IDENTIFIER", "");
    for (const std::string& line : lines) {
        // With exceptions turned off a damaged line gives a discarded value, which is not an
        // object, so the assertion can print the line itself.
        const Json j = Json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        for (const char* key : {"time", "session_id", "user_id", "kind", "fields"})
            EXPECT_TRUE(j.contains(key)) << key << " missing in " << line;
        EXPECT_EQ(j["user_id"], user);
        const Json& fields = j["fields"];
        // Game events, ad placements and session actions are gathered in one set, the last with a
        // prefix. Order and repeats therefore do not matter.
        if (fields.contains("event_id")) ids.insert(fields["event_id"].get<std::string>());
        if (fields.contains("placement")) ids.insert(fields["placement"].get<std::string>());
        if (j["kind"] == "session") ids.insert("session:" + fields["action"].get<std::string>());
        EXPECT_EQ(line.find("gk-0a1b2c3d4e"), std::string::npos);
        EXPECT_EQ(line.find("sk-9f8e7d6c5b"), std::string::npos);
    }
    // Only these ids are required; others may be present, as their number depends on how often ads
    // reload.
    for (const char* expected :
         {"session:start", "session:resume", "ad_Total_Reward_Request", "ad_Total_Reward_Loaded",
          "ad_FlyBoost_Reward_Click", "ad_FlyBoost_Reward_Showed", "ad_Total_Reward_Displayed",
          "ad_FlyBoost_Reward_Done", "ad_Total_Interstitial_Showed", "ad_Total_Interstitial_Closed",
          "FactoryUnlock:1"})
        EXPECT_TRUE(ids.count(expected)) << expected;

    // The capture holds the log of the whole run, so start-up, ads and pausing are all searched
    // for the keys.
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.text.find("gk-0a1b2c3d4e"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("sk-9f8e7d6c5b"), std::string::npos) << record.text;
    }
}

}  // namespace
