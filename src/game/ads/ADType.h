#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// The rewarded placements. Only the names are used: they are the placement names of ShowRewardAD and part
// of the analytics event ids, so renaming a member renames its events.
enum class ADType : int {
    None = 0,
    Spin = 1,
    FlyCoin = 2,
    FlyAutoCollect = 3,
    FlyBoost = 4,
    Offline = 5,
    SkipBuildTime = 6,
};

template <>
struct EnumNames<ADType> {
    static constexpr std::array<std::pair<ADType, std::string_view>, 7> entries{{
        {ADType::None, "None"},
        {ADType::Spin, "Spin"},
        {ADType::FlyCoin, "FlyCoin"},
        {ADType::FlyAutoCollect, "FlyAutoCollect"},
        {ADType::FlyBoost, "FlyBoost"},
        {ADType::Offline, "Offline"},
        {ADType::SkipBuildTime, "SkipBuildTime"},
    }};
};
