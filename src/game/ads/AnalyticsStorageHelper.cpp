/*
 * Reads and writes the bundle's persisted values through LocalSave and keeps no copy in memory, so
 * each call works on what the store holds now. Counters and the high score read as 0 until first
 * written, and the user id is created on demand.
 */
#include "game/ads/AnalyticsStorageHelper.h"

#include "game/ads/Guid.h"
#include "game/foundation/LocalSave.h"

namespace VelkGames::Bundles::Internal {
namespace {

// A missing key counts from 0, so the first call stores and returns 1.
int Increment(const char* key) {
    const int value = LocalSave::GetInt(key, 0) + 1;
    LocalSave::SetInt(key, value);
    return value;
}

}  // namespace

int AnalyticsStorageHelper::GameCount() {
    return LocalSave::GetInt(GAME_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::SuccessfulGameCount() {
    return LocalSave::GetInt(SUCCESSFUL_GAME_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::AppLaunchCount() {
    return LocalSave::GetInt(APP_LAUNCH_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::FSShownCount() {
    return LocalSave::GetInt(FS_SHOWN_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::RVShownCount() {
    return LocalSave::GetInt(RV_SHOWN_COUNT_KEY, 0);
}

int AnalyticsStorageHelper::IncrementGameCount() {
    return Increment(GAME_COUNT_KEY);
}
int AnalyticsStorageHelper::IncrementSuccessfulGameCount() {
    return Increment(SUCCESSFUL_GAME_COUNT_KEY);
}
int AnalyticsStorageHelper::IncrementAppLaunchCount() {
    return Increment(APP_LAUNCH_COUNT_KEY);
}
int AnalyticsStorageHelper::IncrementFSShownCount() {
    return Increment(FS_SHOWN_COUNT_KEY);
}
int AnalyticsStorageHelper::IncrementRVShownCount() {
    return Increment(RV_SHOWN_COUNT_KEY);
}

float AnalyticsStorageHelper::HighScore() {
    return LocalSave::GetFloat(HIGH_SCORE_KEY, 0.0f);
}

bool AnalyticsStorageHelper::ReportScore(float score) {
    // A tie is not a new record: with 120 stored, 120 returns false and 121 is stored. With
    // nothing stored the bar is 0, so a first score of 0 or less is not kept.
    if (score <= HighScore()) return false;
    LocalSave::SetFloat(HIGH_SCORE_KEY, score);
    return true;
}

std::string AnalyticsStorageHelper::Level() {
    return LocalSave::GetString(LEVEL_KEY, "");
}

void AnalyticsStorageHelper::SetLevel(std::string_view level) {
    if (level.empty()) {
        // Store() can be null, and then there is nothing to delete. Level() returns "" once the
        // key is gone.
        if (engine::KeyValueStore* store = LocalSave::Store()) store->DeleteKey(LEVEL_KEY);
        return;
    }
    LocalSave::SetString(LEVEL_KEY, level);
}

std::string AnalyticsStorageHelper::UserId() {
    if (LocalSave::HasKey(USER_ID_KEY)) {
        std::string id = LocalSave::GetString(USER_ID_KEY, "");
        // An empty stored id counts as missing and is replaced below.
        if (!id.empty()) return id;
    }
    std::string id = NewGuidText();
    LocalSave::SetString(USER_ID_KEY, id);
    return id;
}

}  // namespace VelkGames::Bundles::Internal
