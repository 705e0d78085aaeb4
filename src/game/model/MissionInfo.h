#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"

struct SaveKey;

class MissionData;
class MissionMgr;

// One slot of the mission board: a table mission (missionData set; its progress is the shared counter of
// its kind), a generated mission (progress kept in the slot's own keys) or empty (type Null, target 0).
class MissionInfo {
public:
    // Loads the slot `_index` of `board` from the store.
    MissionInfo(int _index, MissionMgr& board);
    MissionInfo(const MissionInfo&) = delete;
    MissionInfo& operator=(const MissionInfo&) = delete;

    MissionData* missionData = nullptr;

    int MissionIndex() const { return m_missionIndex; }
    int DataID() const { return m_dataID; }
    void SetDataID(int value);
    double CurValue() const { return m_curValue; }
    // Persisted (as a whole number) only for a generated mission: a table mission's progress is its counter.
    void SetCurValue(double value);
    double TargetValue() const { return m_targetValue; }
    void SetTargetValue(double value);
    int Reward() const { return m_reward; }
    void SetReward(int value);
    ::MissionType MissionType() const { return m_missionType; }
    void SetMissionType(::MissionType value);

    // Makes the slot a generated mission with no progress yet.
    void SetData(::MissionType _type, double _target, int _reward);
    // Makes the slot the table mission `data`; progress made before it was offered counts at once.
    void SetData(MissionData& data);
    // Target, reward, type and progress again from the table row and its counter, or from the slot's keys.
    void RefreshData();
    void AddValue(double value);
    bool CanComplete() const { return m_targetValue > 0.0 && m_curValue >= m_targetValue; }
    // Pays the reward and has the board refill the slot; nothing happens while the slot is not claimable.
    void CompleteMission();
    // The description pattern: the row's Desc, or the generated kind's text.
    std::string GetDesc() const;
    // The description as the mission window shows it: the target in the short money form, and for a table
    // mission of one factory {0} = that factory and {1} = the target.
    std::string GetFilledDesc() const;

private:
    std::string Key(const SaveKey& declared) const;

    MissionMgr* m_board;

    int m_missionIndex = 0;
    int m_dataID = 0;
    double m_curValue = 0.0;
    double m_targetValue = 0.0;
    int m_reward = 0;
    ::MissionType m_missionType = ::MissionType::Null;
};
