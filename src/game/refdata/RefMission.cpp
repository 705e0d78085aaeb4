/*
 * Reads one mission row: after the base load, integers, text and three enum columns are converted
 * by the getter that matches each field's type.
 */
#include "game/refdata/RefMission.h"

void RefMission::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    MissionId = GetInt("MissionId");
    MissionType = GetEnum<::MissionType>("MissionType");
    MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
    FactorId = GetInt("FactorId");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}
