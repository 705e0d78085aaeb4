/*
 * Loads a mission row's state on construction and writes each change back under a key built from
 * its MissionId, so an id must keep meaning the same mission between sessions.
 */
#include "game/model/MissionData.h"

#include "game/foundation/LocalSave.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefMission.h"

MissionData::MissionData(const RefMission& _refMission) : refMission(_refMission) {
    m_missionState = static_cast<::MissionState>(LocalSave::ReadInt(SaveKeys::MissionRowState, StateKey()));
}

std::string MissionData::StateKey() const {
    return SaveKeys::MissionRowState.Key(refMission.MissionId);
}

void MissionData::SetMissionState(::MissionState value) {
    m_missionState = value;
    LocalSave::SetInt(StateKey(), static_cast<int>(value));
}
