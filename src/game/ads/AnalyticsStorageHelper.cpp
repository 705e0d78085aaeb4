/*
 * Keeps the bundle's analytics values in the game's key-value store and holds no copy of its own.
 * The counter methods differ only in the key they hand to two local helpers, one that reads and
 * one that adds one. Score, level and user id have their own rules for when a write happens, and
 * reads and writes of a value share the key's pattern as its name in the store.
 */
#include "game/ads/AnalyticsStorageHelper.h"

#include <algorithm>
#include <optional>

#include "game/ads/AdsSaveKeys.h"
#include "game/ads/Guid.h"
#include "game/foundation/LocalSave.h"

namespace VelkGames::Bundles::Internal {
namespace {

int Count(const SaveKey& key) {
    return LocalSave::ReadInt(key, key.pattern);
}

// Goes through Count, so a stored 4 is written back as 5 and 5 is returned; the caller needs no
// second read.
int Increment(const SaveKey& key) {
    const int value = Count(key) + 1;
    LocalSave::SetInt(key.pattern, value);
    return value;
}

}  // namespace

int AnalyticsStorageHelper::GameCount() {
    return Count(SaveKeys::GameCount);
}
int AnalyticsStorageHelper::SuccessfulGameCount() {
    return Count(SaveKeys::SuccessfulGameCount);
}
int AnalyticsStorageHelper::AppLaunchCount() {
    return Count(SaveKeys::AppLaunchCount);
}
int AnalyticsStorageHelper::FSShownCount() {
    return Count(SaveKeys::FSShownCount);
}
int AnalyticsStorageHelper::RVShownCount() {
    return Count(SaveKeys::RVShownCount);
}

int AnalyticsStorageHelper::IncrementGameCount() {
    return Increment(SaveKeys::GameCount);
}
int AnalyticsStorageHelper::IncrementSuccessfulGameCount() {
    return Increment(SaveKeys::SuccessfulGameCount);
}
int AnalyticsStorageHelper::IncrementAppLaunchCount() {
    return Increment(SaveKeys::AppLaunchCount);
}
int AnalyticsStorageHelper::IncrementFSShownCount() {
    return Increment(SaveKeys::FSShownCount);
}
int AnalyticsStorageHelper::IncrementRVShownCount() {
    return Increment(SaveKeys::RVShownCount);
}

float AnalyticsStorageHelper::HighScore() {
    return LocalSave::ReadFloat(SaveKeys::HighScore, SaveKeys::HighScore.pattern);
}

// A score equal to the stored one returns false and writes nothing, so a tie is not a new record.
bool AnalyticsStorageHelper::ReportScore(float score) {
    if (score <= HighScore()) return false;
    LocalSave::SetFloat(SaveKeys::HighScore.pattern, score);
    return true;
}

std::string AnalyticsStorageHelper::Level() {
    // A missing level reads as "", the same value that makes SetLevel delete the key.
    return LocalSave::ReadText(SaveKeys::Level, SaveKeys::Level.pattern).value_or("");
}

void AnalyticsStorageHelper::SetLevel(std::string_view level) {
    if (level.empty()) {
        // Without a store there is nothing to delete, and the call ends quietly.
        if (engine::KeyValueStore* store = LocalSave::Store()) store->DeleteKey(SaveKeys::Level.pattern);
        return;
    }
    // Held to the key's length, cut before a character rather than inside one.
    size_t length = std::min(level.size(), SaveKeys::Level.maxLength);
    // UTF-8 continuation bytes have the top bits 10. With 99 ASCII bytes and then a two-byte
    // character, size is 101 and length starts at 100; level[100] is a continuation byte, so
    // length drops to 99 and the whole character goes. The first test keeps an uncut level from
    // being read past its end.
    while (length < level.size() && length > 0 && (static_cast<unsigned char>(level[length]) & 0xC0) == 0x80)
        --length;
    LocalSave::SetString(SaveKeys::Level.pattern, level.substr(0, length));
}

std::string AnalyticsStorageHelper::UserId() {
    // A damaged one (not an identifier, far too long) is replaced, as a missing one is.
    if (std::optional<std::string> id = LocalSave::ReadText(SaveKeys::UserID, SaveKeys::UserID.pattern))
        return *id;
    std::string id = NewGuidText();
    // Stored before it is returned, so later calls find this id instead of making another.
    LocalSave::SetString(SaveKeys::UserID.pattern, id);
    return id;
}

}  // namespace VelkGames::Bundles::Internal
