#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// Which balance a flying reward goes to; travels in message payloads, so the values are fixed.
enum class CurrencyType : int32_t { Cash = 0, Diamond = 1 };

template <>
struct EnumNames<CurrencyType> {
    static constexpr std::array<std::pair<CurrencyType, std::string_view>, 2> entries{{
        {CurrencyType::Cash, "Cash"},
        {CurrencyType::Diamond, "Diamond"},
    }};
};
