#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// The one-shot effects the game plays. A member's name is also its template's name under "Particle".
enum class ParticleType : int32_t {
    None = 0,
    smoke = 1,
};

template <>
struct EnumNames<ParticleType> {
    static constexpr std::array<std::pair<ParticleType, std::string_view>, 2> entries{
        {{ParticleType::None, "None"}, {ParticleType::smoke, "smoke"}}};
};
