#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

class RefMission;

// Where a table mission stands. The values are saved, so they never change.
enum class MissionState : int32_t { Idle = 0, Doing = 1, Complete = 2 };

template <>
struct EnumNames<MissionState> {
    static constexpr std::array<std::pair<MissionState, std::string_view>, 3> entries{{
        {MissionState::Idle, "Idle"},
        {MissionState::Doing, "Doing"},
        {MissionState::Complete, "Complete"},
    }};
};

// One row of the mission table and its state: Idle until the board offers it, Doing while a slot shows
// it, Complete once claimed (never offered again).
class MissionData {
public:
    explicit MissionData(const RefMission& _refMission);
    MissionData(const MissionData&) = delete;
    MissionData& operator=(const MissionData&) = delete;

    const RefMission& refMission;

    ::MissionState MissionState() const { return m_missionState; }
    // Persists under "MissionState_" + MissionId.
    void SetMissionState(::MissionState value);
    void Complete() { SetMissionState(::MissionState::Complete); }

private:
    std::string StateKey() const;

    ::MissionState m_missionState = ::MissionState::Idle;
};
