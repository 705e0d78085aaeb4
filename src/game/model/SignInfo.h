#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

class RefSign;

enum class SignState : int32_t {
    CanSign = 0,   // can be claimed now
    Signed = 1,    // already claimed
    SignLock = 2,  // not yet reachable
};

template <>
struct EnumNames<SignState> {
    static constexpr std::array<std::pair<SignState, std::string_view>, 3> entries{{
        {SignState::CanSign, "CanSign"},
        {SignState::Signed, "Signed"},
        {SignState::SignLock, "SignLock"},
    }};
};

// One day of the sign-in ladder; its state is derived from the days claimed and the day interval.
class SignInfo {
public:
    explicit SignInfo(const RefSign& _refSign);

    const RefSign& refSign;
    SignState signState = SignState::SignLock;

    // Signed up to the days claimed; the next day CanSign once the date is later than the last claim.
    void Refresh();
};
