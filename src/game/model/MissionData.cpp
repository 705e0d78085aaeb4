/*
 * Loads and saves the progress state of one mission row, under a key ending in its MissionId.
 */
#include "game/model/MissionData.h"

#include "game/foundation/LocalSave.h"
#include "game/refdata/RefMission.h"

MissionData::MissionData(const RefMission& _refMission) : refMission(_refMission) {
    // A row with nothing saved reads as 0, which is Idle.
    m_missionState = static_cast<::MissionState>(LocalSave::GetInt(StateKey(), 0));
}

std::string MissionData::StateKey() const {
    return std::string(MISSION_STATE_KEY) + std::to_string(refMission.MissionId);
}

void MissionData::SetMissionState(::MissionState value) {
    m_missionState = value;
    LocalSave::SetInt(StateKey(), static_cast<int>(value));
}
