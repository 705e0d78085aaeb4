#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/data/SaveSnapshot.h"
#include "game/ads/AdsSaveKeys.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/SaveKey.h"
#include "game/foundation/SettingsMgr.h"
#include "game/model/MissionData.h"
#include "game/refdata/GameRules.h"
#include "game/refdata/RefEnums.h"

// Every key the game keeps in its save, each declared once (SaveKey): the model, the advertising SDK and
// the interface read and write their values through these, and the save tools check a whole save against
// All(). A key written without a declaration here fails the tests.
namespace SaveKeys {

namespace detail {

template <NamedEnum E>
constexpr auto MemberNames() {
    std::array<std::string_view, EnumNames<E>::entries.size()> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = EnumNames<E>::entries[i].second;
    return names;
}

template <NamedEnum E>
constexpr auto MemberValues() {
    std::array<int32_t, EnumNames<E>::entries.size()> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(EnumNames<E>::entries[i].first);
    return values;
}

inline constexpr auto kTaskNames = MemberNames<TaskType>();
inline constexpr auto kBoostNames = MemberNames<BoostType>();
inline constexpr auto kMissionNames = MemberNames<MissionType>();
inline constexpr auto kMissionTypes = MemberValues<MissionType>();
inline constexpr auto kMissionStates = MemberValues<MissionState>();

constexpr int64_t kDay = 24 * 3600;

}  // namespace detail

// A departure stamp may lie this far ahead: a clock set back by a day or so. Further was a clock that ran
// ahead, and reads as now.
inline constexpr int64_t kStampLead = 2 * detail::kDay;
// Boosts stack, but not beyond ten years of them.
inline constexpr int64_t kLongestBoostLead = 10 * 365 * detail::kDay;

// Wallet and player (CurrencyMgr, GradeMgr, ScoreMgr, SignMgr, TaskInfo).
inline constexpr SaveKey Gold{.pattern = "Gold", .form = SaveForm::Amount};
inline constexpr SaveKey Diamond{.pattern = "Diamond", .form = SaveForm::Amount};
inline constexpr SaveKey Grade{.pattern = "Grade", .low = 1, .fallback = 1};
// A task's progress under its kind's member name ("BestScore", "SignInDay").
inline constexpr SaveKey TaskValue{.pattern = "{name}", .names = detail::kTaskNames};
// The local midnight of the day last signed in, as date-time text; absent reads as yesterday's. A date up to
// two years ahead is a clock set back (no day is paid twice); further ahead, a clock that ran ahead.
inline constexpr SaveKey LastSignedTime{
    .pattern = "LastSignedTime", .form = SaveForm::DateText, .maxLength = 40, .lead = 2 * 365 * detail::kDay};

// Factories and floors (FactoryMgr, FactoryInfo, FloorInfo).
inline constexpr SaveKey CurFactoryID{.pattern = "CurFactoryID", .low = 1, .fallback = 1};
inline constexpr SaveKey CurWorldID{.pattern = "CurWorldID"};
inline constexpr SaveKey FactoryCoin{.pattern = "Factory{id}_Coin", .form = SaveForm::Amount};
inline constexpr SaveKey FloorLevel{.pattern = "{id}_Floor_{id}", .high = GameRules::kTopFloorLevel};
inline constexpr SaveKey FloorStartUnlockTime{
    .pattern = "{id}_Floor_{id}_StartUnlockTime", .form = SaveForm::Stamp, .lead = kStampLead};

// Boosts (BoostInfo, BoostTimer): the end of the running boosts and the last save's time.
inline constexpr SaveKey BoostBackpack{.pattern = "BoostBackpack_{id}"};
inline constexpr SaveKey BoostTotalTime{.pattern = "BoostTotalTime_{name}",
                                        .form = SaveForm::Stamp,
                                        .names = detail::kBoostNames,
                                        .lead = kLongestBoostLead,
                                        .aheadIsNever = true};
inline constexpr SaveKey BoostLastTime{.pattern = "BoostLastTime_{name}",
                                       .form = SaveForm::Stamp,
                                       .names = detail::kBoostNames,
                                       .lead = kStampLead};

// CEOs (CEOInfo, CEOMgr).
inline constexpr SaveKey CEOLevel{.pattern = "CEOLv_{id}", .high = GameRules::kMaxCeoLevel};
inline constexpr SaveKey HireCEOCount{.pattern = "HireCEOCount"};

// The time away (OfflineMgr).
inline constexpr SaveKey OfflineDate{.pattern = "OfflineDate", .form = SaveForm::Stamp, .lead = kStampLead};

// Missions (MissionInfo per slot, MissionData per table row, MissionMgr's counters).
inline constexpr SaveKey MissionDataID{.pattern = "MissionDataID_{id}"};
inline constexpr SaveKey MissionSlotType{
    .pattern = "MissionType_{id}", .allowed = detail::kMissionTypes, .what = "a kind of mission"};
inline constexpr SaveKey MissionTarget{.pattern = "MissionTarget_{id}", .form = SaveForm::Amount};
inline constexpr SaveKey MissionCur{.pattern = "MissionCur_{id}", .form = SaveForm::Amount};
inline constexpr SaveKey MissionReward{.pattern = "MissionReward_{id}"};
inline constexpr SaveKey MissionRowState{
    .pattern = "MissionState_{id}", .allowed = detail::kMissionStates, .what = "a mission state"};
// A progress counter under its kind's member name, alone or with "_" and a factory id.
inline constexpr SaveKey MissionCounter{
    .pattern = "{name}", .form = SaveForm::Counter, .names = detail::kMissionNames};
inline constexpr SaveKey MissionFactoryCounter{
    .pattern = "{name}_{id}", .form = SaveForm::Counter, .names = detail::kMissionNames};

// Shop and tasks (ShopMgr, ShopItemInfo, TaskInfo).
inline constexpr SaveKey UseItemID{.pattern = "UseItemID"};
inline constexpr SaveKey UnLockItem{.pattern = "UnLockItemId{id}", .form = SaveForm::Bool};
inline constexpr SaveKey TaskComplete{.pattern = "TaskComplete{id}", .form = SaveForm::Bool};

// Play time (TimeCountCtrl).
inline constexpr SaveKey CountMinute{.pattern = "CountMinute"};
inline constexpr SaveKey CountDay{.pattern = "CountDay"};

// The local calendar day (yyyymmdd) the sign-in window last opened by itself (the interface's opener).
inline constexpr SaveKey SignAutoOpenDay{.pattern = "SignAutoOpenDay"};

inline constexpr SaveKey AnalyticsServer{.pattern = "AnalyticsServer"};
inline constexpr SaveKey RemoteConfigServer{.pattern = "RemoteConfigServer"};

// Every declaration, in the order keys are matched (the first that matches a key is its declaration).
std::span<const SaveKey* const> All();
// The declaration of a stored key, or nullptr when it is not a key of this game.
const SaveKey* Find(std::string_view key);

// Why the entry cannot be in a save of this game ("is not a key of this game", or its declaration's
// Check); nullopt when it can. Import and restore refuse a save with such an entry.
std::optional<std::string> CheckEntry(const engine::SaveEntry& entry);
// The entry as loading reads it: itself when sound, its repair, or nullopt when loading would use the
// default (as if the key were absent) or it is not a key of this game. Export writes entries through this.
std::optional<engine::SaveEntry> RepairEntry(const engine::SaveEntry& entry);

}  // namespace SaveKeys
