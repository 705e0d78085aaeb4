/*
 * Drives the analytics storage helper and manager, then looks at the raw entries they leave
 * behind. The fixture puts a key-checking store in front of the memory store, and the tests plant
 * and read values in the memory store directly, so both ends of each read and write are seen. The
 * key names are spelled out as literals: renaming one in the game would orphan the value in
 * existing saves, and it fails here.
 */
#include "game/ads/AnalyticsStorageHelper.h"

#include <gtest/gtest.h>

#include <regex>

#include "AdsTestBed.h"

namespace {

using ads_test::AdsTestBed;
using VelkGames::Bundles::Internal::AnalyticsManager;
using VelkGames::Bundles::Internal::AnalyticsStorageHelper;

using AnalyticsStorageHelperTest = AdsTestBed;

TEST_F(AnalyticsStorageHelperTest, TheUserIdIsAGuidMadeOnTheFirstReadAndKeptAfterwards) {
    EXPECT_FALSE(store.HasKey("VELK_ANALYTICS_USER_IDENTIFIER"));
    const std::string id = AnalyticsStorageHelper::UserId();
    // The pattern fixes the version digit to 4 and the variant digit to 8, 9, a or b, as a random
    // GUID has them, in lower case.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(store.GetString("VELK_ANALYTICS_USER_IDENTIFIER", ""), id);
    EXPECT_EQ(AnalyticsStorageHelper::UserId(), id);

    // A stored id need not look like a GUID to be kept, and the store is read again rather than a
    // copy held from the first call.
    store.SetString("VELK_ANALYTICS_USER_IDENTIFIER", "earlier-install");
    EXPECT_EQ(AnalyticsStorageHelper::UserId(), "earlier-install");

    // A damaged one (far too long to copy into every event) is replaced as a missing one is.
    store.SetString("VELK_ANALYTICS_USER_IDENTIFIER", std::string(1 << 20, 'u'));
    const std::string replaced = AnalyticsStorageHelper::UserId();
    EXPECT_EQ(replaced.size(), 36u) << replaced.substr(0, 80);
    EXPECT_EQ(store.GetString("VELK_ANALYTICS_USER_IDENTIFIER", ""), replaced);
}

TEST_F(AnalyticsStorageHelperTest, ALevelLongerThanItsKeyAllowsIsStoredCutBeforeACharacter) {
    // The two-byte é takes bytes 100 and 101. Cutting between them would leave half a character,
    // so the whole of it goes and 99 bytes remain.
    AnalyticsStorageHelper::SetLevel(std::string(99, 'a') + "\xc3\xa9" + "tail");
    EXPECT_EQ(AnalyticsStorageHelper::Level(), std::string(99, 'a'));
    AnalyticsStorageHelper::SetLevel("level 7");
    EXPECT_EQ(AnalyticsStorageHelper::Level(), "level 7");
}

TEST_F(AnalyticsStorageHelperTest, OnlyAHigherScoreIsStoredAndAnEmptyLevelDeletesItsKey) {
    // The return value tells whether the score was stored: an equal 12.5 counts as no improvement.
    EXPECT_TRUE(AnalyticsStorageHelper::ReportScore(12.5f));
    EXPECT_FALSE(AnalyticsStorageHelper::ReportScore(12.5f));
    EXPECT_FALSE(AnalyticsStorageHelper::ReportScore(3.0f));
    EXPECT_EQ(store.GetFloat("VelkBundle_HighScore", 0.0f), 12.5f);

    AnalyticsStorageHelper::SetLevel("World2");
    EXPECT_EQ(store.GetString("VelkBundle_Level", ""), "World2");
    AnalyticsStorageHelper::SetLevel("");
    EXPECT_FALSE(store.HasKey("VelkBundle_Level"));
}

TEST_F(AnalyticsStorageHelperTest, LevelTrackingCountsUnderTheBundlesKeysAndSendsItsEvents) {
    AnalyticsManager& manager = AnalyticsManager::Instance();
    manager.TrackAppLaunch();
    manager.TrackAppLaunch();
    manager.TrackGameStarted("Factory3");
    manager.TrackGameFinished("Factory3", true, 40.0f);
    manager.TrackGameStarted("Factory4");
    manager.TrackGameFinished("Factory4", false, 10.0f);
    manager.TrackInterstitialShown();
    manager.TrackRewardedShown();
    manager.TrackRewardedShown();

    EXPECT_EQ(store.GetInt("VelkBundle_AppLaunchCount", 0), 2);
    EXPECT_EQ(store.GetInt("VelkBundle_GameCount", 0), 2);
    EXPECT_EQ(store.GetInt("VelkBundle_SuccessfulGameCount", 0), 1);
    EXPECT_EQ(store.GetInt("VelkBundle_FSShownCount", 0), 1);
    EXPECT_EQ(store.GetInt("VelkBundle_RVShownCount", 0), 2);
    // The two finishes report 40 and 10, so the later, lower one must not overwrite the first.
    EXPECT_EQ(store.GetFloat("VelkBundle_HighScore", 0.0f), 40.0f);
    EXPECT_EQ(store.GetString("VelkBundle_Level", ""), "Factory4");

    // Each record becomes "status id", with the value added when there is one: a start carries
    // none, a finish carries its score cut to a whole number.
    std::vector<std::string> progression;
    for (const auto& r : analytics.Records())
        if (r.kind == AnalyticsEventKind::Progression)
            progression.push_back(EnumName(r.status) + " " + r.id +
                                  (r.value ? " " + std::to_string(int(*r.value)) : ""));
    EXPECT_EQ(progression, (std::vector<std::string>{"Start Factory3", "Complete Factory3 40",
                                                     "Start Factory4", "Fail Factory4 10"}));
    // The launches are the only design events; counting a shown ad sends none.
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"AppLaunch", "AppLaunch"}));
}

}  // namespace
