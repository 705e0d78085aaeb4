#pragma once

#include <string>
#include <string_view>

namespace VelkGames::Bundles::Internal {

// The bundle's few persisted analytics values, in the game's key-value store.
class AnalyticsStorageHelper {
public:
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
