/*
 * Holds what one board slot asks for, its progress and its reward, and pays out when it is
 * claimed. Whether missionData is set decides where the figures come from: the table row and its
 * shared counter, or the slot's own saved keys. The SetData overloads switch between the two and
 * end in RefreshData, which reads everything again from that source. Claiming empties the slot and
 * hands it back to the board for refilling.
 */
#include "game/model/MissionInfo.h"

#include "engine/core/Log.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TextFormat.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/MissionData.h"
#include "game/model/MissionMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefMission.h"

MissionInfo::MissionInfo(int _index, MissionMgr& board) : m_board(&board), m_missionIndex(_index) {
    m_dataID = LocalSave::ReadInt(SaveKeys::MissionDataID, Key(SaveKeys::MissionDataID));
    // The board's rows must already be loaded here. An id without a row gives null, and
    // RefreshData then reads the slot's own keys.
    missionData = m_board->GetMissionData(m_dataID);
    RefreshData();
}

std::string MissionInfo::Key(const SaveKey& declared) const {
    return declared.Key(m_missionIndex);
}

void MissionInfo::SetDataID(int value) {
    m_dataID = value;
    LocalSave::SetInt(Key(SaveKeys::MissionDataID), value);
}

void MissionInfo::SetCurValue(double value) {
    // Saturated before it is stored, so memory and the save hold the same limited amount.
    m_curValue = SaveLimits::SaturatedAmount(value);
    if (!missionData) LocalSave::SetDouble(Key(SaveKeys::MissionCur), m_curValue);
}

void MissionInfo::SetTargetValue(double value) {
    m_targetValue = SaveLimits::SaturatedAmount(value);
    LocalSave::SetDouble(Key(SaveKeys::MissionTarget), m_targetValue);
}

void MissionInfo::SetReward(int value) {
    m_reward = value;
    LocalSave::SetInt(Key(SaveKeys::MissionReward), value);
}

void MissionInfo::SetMissionType(::MissionType value) {
    m_missionType = value;
    LocalSave::SetInt(Key(SaveKeys::MissionSlotType), static_cast<int>(value));
}

void MissionInfo::SetData(::MissionType _type, double _target, int _reward) {
    // A generated mission has no row. A stale id (its row left the table) is dropped here, so that a
    // later table with that id again cannot take the slot over.
    missionData = nullptr;
    if (m_dataID != 0) SetDataID(0);
    SetMissionType(_type);
    SetTargetValue(_target);
    SetReward(_reward);
    // Needs missionData to be null already, or the zero would not be saved and RefreshData would
    // read back the previous mission's progress.
    SetCurValue(0.0);
    RefreshData();
}

void MissionInfo::SetData(MissionData& data) {
    missionData = &data;
    SetDataID(data.refMission.MissionId);
    // Nothing is saved here since missionData is set; RefreshData replaces the zero with the
    // counter's value.
    SetCurValue(0.0);
    RefreshData();
}

void MissionInfo::RefreshData() {
    if (missionData) {
        const RefMission& row = missionData->refMission;
        m_targetValue = static_cast<double>(row.Condition);
        m_reward = row.RewardValue;
        m_missionType = row.MissionType;
        m_curValue = MissionMgr::GetCounter(row.MissionType, row.FactorId);
        return;
    }
    m_targetValue = LocalSave::ReadAmount(SaveKeys::MissionTarget, Key(SaveKeys::MissionTarget));
    m_reward = LocalSave::ReadInt(SaveKeys::MissionReward, Key(SaveKeys::MissionReward));
    // A kind this game does not know reads as Null (with a warning): it can neither progress nor be claimed
    // fairly, so the slot is empty and start-up fills it again.
    m_missionType = static_cast<::MissionType>(
        LocalSave::ReadInt(SaveKeys::MissionSlotType, Key(SaveKeys::MissionSlotType)));
    m_curValue = LocalSave::ReadAmount(SaveKeys::MissionCur, Key(SaveKeys::MissionCur));
    if (m_missionType == ::MissionType::Null) m_targetValue = 0.0;
}

// For a table mission the amount is ignored: the board has already updated the counter, and adding
// here would count it twice. A generated mission accumulates it.
void MissionInfo::AddValue(double value) {
    if (missionData) {
        RefreshData();
    } else {
        SetCurValue(m_curValue + value);
    }
}

void MissionInfo::CompleteMission() {
    if (!CanComplete()) return;
    // The reward, the finished mission and the next one on the board are stored together.
    LocalSave::Step step;
    // The slot is emptied before the board refills it. A type left in place would still count as
    // on the board and keep its own kind from being offered again.
    SetTargetValue(0.0);
    SetMissionType(::MissionType::Null);
    if (missionData) {
        missionData->Complete();
        missionData = nullptr;
        SetDataID(0);
    }
    CurrencyMgr::Instance().AddDiamond(static_cast<double>(m_reward));
    // Cleared after the payment, which needs m_reward, and before MissionComplete, which may
    // already write the next mission's reward into this slot.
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
    if (missionData && missionData->refMission.FactorId != 0) {
        return TextFormat::Format(GetDesc(), missionData->refMission.FactorId, target);
    }
    return TextFormat::Format(GetDesc(), target);
}
