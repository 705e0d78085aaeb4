/*
 * Declares the mission record: what is asked (type, method, factor, condition), the text
 * describing it and the reward; the integer MissionId names the row, and fields hold zero or empty
 * values until loading.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A mission of the mission board (table "mission", key "MissionId").
class RefMission : public RefRecord<RefMission> {
public:
    static constexpr std::string_view kTypeName = "RefMission";

    int MissionId = 0;
    ::MissionType MissionType{};
    ::MissionMethod MissionMethod{};
    int FactorId = 0;
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType{};
    int RewardValue = 0;

    std::string GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
