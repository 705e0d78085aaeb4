#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// The enumerations that design-table columns hold. Their values are persisted and sent in messages, and
// their names are save keys and table cells, so neither may change.

// What a floor makes; there is no member 0.
enum class ProductType : int32_t { Emoji = 1, Cow = 2, Sheep = 3 };

// The nine boost kinds; the values order the boost timers.
enum class BoostType : int32_t {
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8,
};

// Which summed modifier a CEO skill adds to.
enum class CEOSkillType : int32_t {
    AwayTime = 0,
    AwayProfit = 1,
    UpgradePrice1 = 2,
    UpgradePrice2 = 3,
    Profits = 4,
    FactorTime = 5,
    FloorTime = 6,
};

// What a mission counts.
enum class MissionType : int32_t {
    Null = 0,
    UnlockFactory = 1,
    ReachFloor = 2,
    ReachFloorAny = 3,
    PlayTime = 100,
    Earn = 200,
    Spend = 300,
};

enum class MissionMethod : int32_t { Global = 0, Single = 1 };

// What a spin segment, a sign-in day or a mission pays.
enum class RewardType : int32_t { Coin = 0, Item = 1, Diamond = 2 };

// The shop groups.
enum class ItemType : int32_t { TimeWarp = 0, Boost = 1 };

// How a shop item is unlocked.
enum class UnLockType : int32_t { None = 0, Gold = 1, Task = 2, Diamond = 3 };

// What a task counts; the name is also the counter's save key.
enum class TaskType : int32_t {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5,
};

template <>
struct EnumNames<ProductType> {
    static constexpr std::array<std::pair<ProductType, std::string_view>, 3> entries{{
        {ProductType::Emoji, "Emoji"},
        {ProductType::Cow, "Cow"},
        {ProductType::Sheep, "Sheep"},
    }};
};

template <>
struct EnumNames<BoostType> {
    static constexpr std::array<std::pair<BoostType, std::string_view>, 9> entries{{
        {BoostType::Boost_x2, "Boost_x2"},
        {BoostType::Boost_x4, "Boost_x4"},
        {BoostType::Boost_x5, "Boost_x5"},
        {BoostType::Boost_x10, "Boost_x10"},
        {BoostType::Boost_x20, "Boost_x20"},
        {BoostType::Boost_x50, "Boost_x50"},
        {BoostType::Boost_x100, "Boost_x100"},
        {BoostType::Boost_x500, "Boost_x500"},
        {BoostType::Boost_x1000, "Boost_x1000"},
    }};
};

template <>
struct EnumNames<CEOSkillType> {
    static constexpr std::array<std::pair<CEOSkillType, std::string_view>, 7> entries{{
        {CEOSkillType::AwayTime, "AwayTime"},
        {CEOSkillType::AwayProfit, "AwayProfit"},
        {CEOSkillType::UpgradePrice1, "UpgradePrice1"},
        {CEOSkillType::UpgradePrice2, "UpgradePrice2"},
        {CEOSkillType::Profits, "Profits"},
        {CEOSkillType::FactorTime, "FactorTime"},
        {CEOSkillType::FloorTime, "FloorTime"},
    }};
};

template <>
struct EnumNames<MissionType> {
    static constexpr std::array<std::pair<MissionType, std::string_view>, 7> entries{{
        {MissionType::Null, "Null"},
        {MissionType::UnlockFactory, "UnlockFactory"},
        {MissionType::ReachFloor, "ReachFloor"},
        {MissionType::ReachFloorAny, "ReachFloorAny"},
        {MissionType::PlayTime, "PlayTime"},
        {MissionType::Earn, "Earn"},
        {MissionType::Spend, "Spend"},
    }};
};

template <>
struct EnumNames<MissionMethod> {
    static constexpr std::array<std::pair<MissionMethod, std::string_view>, 2> entries{{
        {MissionMethod::Global, "Global"},
        {MissionMethod::Single, "Single"},
    }};
};

template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::pair<RewardType, std::string_view>, 3> entries{{
        {RewardType::Coin, "Coin"},
        {RewardType::Item, "Item"},
        {RewardType::Diamond, "Diamond"},
    }};
};

template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::pair<ItemType, std::string_view>, 2> entries{{
        {ItemType::TimeWarp, "TimeWarp"},
        {ItemType::Boost, "Boost"},
    }};
};

template <>
struct EnumNames<UnLockType> {
    static constexpr std::array<std::pair<UnLockType, std::string_view>, 4> entries{{
        {UnLockType::None, "None"},
        {UnLockType::Gold, "Gold"},
        {UnLockType::Task, "Task"},
        {UnLockType::Diamond, "Diamond"},
    }};
};

template <>
struct EnumNames<TaskType> {
    static constexpr std::array<std::pair<TaskType, std::string_view>, 6> entries{{
        {TaskType::Nothing, "Nothing"},
        {TaskType::SignInDay, "SignInDay"},
        {TaskType::GradeNum, "GradeNum"},
        {TaskType::BestScore, "BestScore"},
        {TaskType::GameTimes, "GameTimes"},
        {TaskType::ReliveTimes, "ReliveTimes"},
    }};
};
