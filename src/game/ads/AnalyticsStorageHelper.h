#pragma once

#include <string>
#include <string_view>

namespace VelkGames::Bundles::Internal {

// The bundle's few persisted analytics values, in the game's key-value store.
class AnalyticsStorageHelper {
public:
    static constexpr const char* GAME_COUNT_KEY = "VelkBundle_GameCount";
    static constexpr const char* SUCCESSFUL_GAME_COUNT_KEY = "VelkBundle_SuccessfulGameCount";
    static constexpr const char* APP_LAUNCH_COUNT_KEY = "VelkBundle_AppLaunchCount";
    static constexpr const char* FS_SHOWN_COUNT_KEY = "VelkBundle_FSShownCount";
    static constexpr const char* RV_SHOWN_COUNT_KEY = "VelkBundle_RVShownCount";
    static constexpr const char* HIGH_SCORE_KEY = "VelkBundle_HighScore";
    static constexpr const char* LEVEL_KEY = "VelkBundle_Level";
    static constexpr const char* USER_ID_KEY = "VELK_ANALYTICS_USER_IDENTIFIER";

    static int GameCount();
    static int SuccessfulGameCount();
    static int AppLaunchCount();
    static int FSShownCount();
    static int RVShownCount();
    // Each adds one and returns the new count.
    static int IncrementGameCount();
    static int IncrementSuccessfulGameCount();
    static int IncrementAppLaunchCount();
    static int IncrementFSShownCount();
    static int IncrementRVShownCount();

    static float HighScore();
    // Stores the score when it beats the stored one; true when it did.
    static bool ReportScore(float score);

    static std::string Level();
    // An empty level deletes the key.
    static void SetLevel(std::string_view level);

    // The analytics user id; the first read makes a new GUID and stores it.
    static std::string UserId();
};

}  // namespace VelkGames::Bundles::Internal
