/*
 * Runs one mission slot from loading through progress to the claim. A slot backed by a table row
 * takes its figures from that row and a shared counter, while a generated one lives in keys ending
 * in the slot index. The missionData pointer decides which source RefreshData reads and whether
 * progress is saved, so it has to be set before the other values change. Claiming empties the
 * slot, pays out and hands it back to the board.
 */
#include "game/model/MissionInfo.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TextFormat.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/MissionData.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefMission.h"

MissionInfo::MissionInfo(int _index, MissionMgr& board) : m_board(&board), m_missionIndex(_index) {
    m_dataID = LocalSave::GetIntClamped(Key(MISSION_DATA_ID_KEY), 0, 0, std::numeric_limits<int>::max());
    // The board must have built its mission rows by now; an id without a row gives null, and the
    // slot falls back to its own keys.
    missionData = m_board->GetMissionData(m_dataID);
    RefreshData();
}

std::string MissionInfo::Key(std::string_view prefix) const {
    return std::string(prefix) + std::to_string(m_missionIndex);
}

void MissionInfo::SetDataID(int value) {
    m_dataID = value;
    LocalSave::SetInt(Key(MISSION_DATA_ID_KEY), value);
}

void MissionInfo::SetCurValue(double value) {
    m_curValue = value;
    if (!missionData) LocalSave::SetDouble(Key(MISSION_CUR_KEY), value);
}

void MissionInfo::SetTargetValue(double value) {
    m_targetValue = value;
    LocalSave::SetDouble(Key(MISSION_TARGET_KEY), value);
}

void MissionInfo::SetReward(int value) {
    m_reward = value;
    LocalSave::SetInt(Key(MISSION_REWARD_KEY), value);
}

void MissionInfo::SetMissionType(::MissionType value) {
    m_missionType = value;
    LocalSave::SetInt(Key(MISSION_TYPE_KEY), static_cast<int>(value));
}

void MissionInfo::SetData(::MissionType _type, double _target, int _reward) {
    // A generated mission has no row. A stale id (its row left the table) is dropped here, so that a
    // later table with that id again cannot take the slot over.
    missionData = nullptr;
    if (m_dataID != 0) SetDataID(0);
    SetMissionType(_type);
    SetTargetValue(_target);
    SetReward(_reward);
    SetCurValue(0.0);
    RefreshData();
}

void MissionInfo::SetData(MissionData& data) {
    missionData = &data;
    SetDataID(data.refMission.MissionId);
    // Not saved, because missionData is already set; RefreshData then replaces the zero with the
    // counter's value.
    SetCurValue(0.0);
    RefreshData();
}

void MissionInfo::RefreshData() {
    if (missionData) {
        const RefMission& row = missionData->refMission;
        // The members are assigned directly, not through the setters, so reading a row writes
        // nothing to the slot's keys.
        m_targetValue = static_cast<double>(row.Condition);
        m_reward = row.RewardValue;
        m_missionType = row.MissionType;
        m_curValue = MissionMgr::GetCounter(row.MissionType, row.FactorId);
        return;
    }
    m_targetValue = LocalSave::GetDouble(Key(MISSION_TARGET_KEY), 0.0);
    m_reward = LocalSave::GetIntClamped(Key(MISSION_REWARD_KEY), 0, 0, std::numeric_limits<int>::max());
    const int storedType = LocalSave::GetInt(Key(MISSION_TYPE_KEY), 0);
    m_missionType = static_cast<::MissionType>(storedType);
    m_curValue = LocalSave::GetDouble(Key(MISSION_CUR_KEY), 0.0);
    if (!EnumMemberName(m_missionType)) {
        // A kind this game does not know can neither progress nor be claimed fairly: the slot reads as
        // empty, and start-up fills it again.
        engine::Log::Warning("mission slot {} has unknown type {}; treated as empty", m_missionIndex,
                             storedType);
        m_missionType = ::MissionType::Null;
        m_targetValue = 0.0;
    }
}

void MissionInfo::AddValue(double value) {
    if (missionData) {
        // The added amount is ignored here: the board has already updated the counter, and adding
        // it again would count it twice.
        RefreshData();
    } else {
        SetCurValue(m_curValue + value);
    }
}

void MissionInfo::CompleteMission() {
    if (!CanComplete()) return;
    // The reward, the finished mission and the next one on the board are stored together.
    LocalSave::Step step;
    // Zeroing the target makes CanComplete false, so the same mission cannot be claimed twice. The
    // type is cleared as well, so that the board no longer counts this kind as taken when it
    // refills the slot.
    SetTargetValue(0.0);
    SetMissionType(::MissionType::Null);
    if (missionData) {
        // Must come before the pointer is dropped; the saved Complete state keeps the row from
        // being offered again.
        missionData->Complete();
        missionData = nullptr;
        SetDataID(0);
    }
    CurrencyMgr::Instance().AddDiamond(static_cast<double>(m_reward));
    // Cleared only after the payment has read it, and before the board writes the next mission's
    // reward into the slot.
    SetReward(0);
    m_board->MissionComplete(*this);
    Send::SendMsg(SendType::MissionComplete, int32_t{m_missionIndex});
}

std::string MissionInfo::GetDesc() const {
    if (missionData) return missionData->refMission.Desc;
    switch (m_missionType) {
        case ::MissionType::PlayTime:
            return "Play for {0}m";
        case ::MissionType::Earn:
            return "Earn {0} cash";
        case ::MissionType::Spend:
            return "Spend {0} cash";
        default:
            return "";
    }
}

std::string MissionInfo::GetFilledDesc() const {
    const std::string target = AcNumMgr::Instance().ACNum(m_targetValue);
    // A row without a factory has only the target to fill in, so there it takes {0}.
    if (missionData && missionData->refMission.FactorId != 0) {
        return TextFormat::Format(GetDesc(), missionData->refMission.FactorId, target);
    }
    return TextFormat::Format(GetDesc(), target);
}
