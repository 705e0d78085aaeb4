#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// What the flying reward of the scene offers for a rewarded advertisement.
enum class FlyRewardType : int32_t { Coin = 0, AutoCollect = 1, Boost = 2 };

template <>
struct EnumNames<FlyRewardType> {
    static constexpr std::array<std::pair<FlyRewardType, std::string_view>, 3> entries{{
        {FlyRewardType::Coin, "Coin"},
        {FlyRewardType::AutoCollect, "AutoCollect"},
        {FlyRewardType::Boost, "Boost"},
    }};
};
