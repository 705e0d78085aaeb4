/*
 * Ties each stored key to its declaration, then lets that declaration judge or mend the value.
 * CheckEntry and RepairEntry both look the key up through Find, which scans the table from All()
 * front to back, so they agree on which keys belong to the game. Nothing here reads or writes the
 * save itself; callers pass entries in and get results back.
 */
#include "game/model/SaveKeys.h"

#include "game/model/StatsMgr.h"

namespace SaveKeys {

// The span views a static array, so it stays valid after the return. A declaration missing from
// the table is unknown to Find: CheckEntry then rejects its entries and RepairEntry drops them.
std::span<const SaveKey* const> All() {
    // Literal keys before the member-name patterns, so that no name pattern can claim a literal one.
    static constexpr const SaveKey* all[] = {
        &Gold,
        &Diamond,
        &Grade,
        &LastSignedTime,
        &CurFactoryID,
        &CurWorldID,
        &FactoryCoin,
        &FloorLevel,
        &FloorStartUnlockTime,
        &BoostBackpack,
        &BoostTotalTime,
        &BoostLastTime,
        &CEOLevel,
        &HireCEOCount,
        &OfflineDate,
        &MissionDataID,
        &MissionSlotType,
        &MissionTarget,
        &MissionCur,
        &MissionReward,
        &MissionRowState,
        &UseItemID,
        &UnLockItem,
        &TaskComplete,
        &CountMinute,
        &CountDay,
        &SettingsMgr::MUSIC_KEY,
        &SettingsMgr::VIRATE_KEY,
        &SettingsMgr::SOUND_KEY,
        &SettingsMgr::FRAME_RATE_KEY,
        &SettingsMgr::NOTATION_KEY,
        &SettingsMgr::REDUCED_MOTION_KEY,
        &SettingsMgr::LARGER_TEXT_KEY,
        &StatsMgr::GOLD_EARNED_KEY,
        &StatsMgr::GOLD_SPENT_KEY,
        &StatsMgr::DIAMOND_EARNED_KEY,
        &StatsMgr::DIAMOND_SPENT_KEY,
        &StatsMgr::BEST_INCOME_KEY,
        &StatsMgr::FLOORS_BUILT_KEY,
        &StatsMgr::LEVELS_BOUGHT_KEY,
        &StatsMgr::SESSIONS_KEY,
        &StatsMgr::ADS_WATCHED_KEY,
        &StatsMgr::PLAY_MINUTES_KEY,
        &StatsMgr::HISTORY_KEY,
        &SignAutoOpenDay,
        &RemoveAds,
        &AppLaunchCount,
        &GameCount,
        &SuccessfulGameCount,
        &FSShownCount,
        &RVShownCount,
        &HighScore,
        &Level,
        &UserID,
        &AnalyticsServer,
        &RemoteConfigServer,
        &TaskValue,
        &MissionCounter,
        &MissionFactoryCounter,
    };
    return all;
}

const SaveKey* Find(std::string_view key) {
    // Longer than any key of the game ("12_Floor_123_StartUnlockTime"); also keeps the matching short.
    constexpr size_t kMaxKey = 64;
    // A key of exactly 64 characters is still matched; one of 65 is turned away before the scan.
    if (key.size() > kMaxKey) return nullptr;
    for (const SaveKey* declared : All())
        if (declared->Matches(key)) return declared;
    return nullptr;
}

std::optional<std::string> CheckEntry(const engine::SaveEntry& entry) {
    const SaveKey* declared = Find(entry.key);
    if (!declared) return "is not a key of this game";
    return declared->Check(entry.value);
}

std::optional<engine::SaveEntry> RepairEntry(const engine::SaveEntry& entry) {
    const SaveKey* declared = Find(entry.key);
    if (!declared) return std::nullopt;
    // An empty result means the value cannot be kept, so the whole entry is dropped and not
    // written with a made-up default.
    std::optional<engine::SaveValue> value = declared->Repair(entry.value);
    if (!value) return std::nullopt;
    return engine::SaveEntry{entry.key, std::move(*value)};
}

}  // namespace SaveKeys
