#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/Singleton.h"
#include "game/model/MissionData.h"
#include "game/model/MissionInfo.h"
#include "game/refdata/RefEnums.h"

// The mission board: three slots filled with the table's missions in table order, or with generated
// missions (play, earn, spend) when the next table mission cannot be offered. Progress arrives as
// MissionValueAdd; the floor and factory kinds also keep running counters that table missions read, so a
// mission offered late shows what was already reached.
class MissionMgr : public Singleton<MissionMgr> {
public:
    static constexpr int maxSelectMission = 3;
    // The generated kinds, in draw order.
    static constexpr std::array<MissionType, 3> randomTypeList{MissionType::PlayTime, MissionType::Earn,
                                                               MissionType::Spend};

    std::vector<std::unique_ptr<MissionData>> missionDataList;  // one per table row, in table order
    std::vector<std::unique_ptr<MissionInfo>> curMissionList;   // the board, in slot order
    int completeCount = 0;                                      // claimable slots at the last tip refresh

    void Init() {
        InitList();
        InitMsg();
    }
    void InitList();
    void InitCurMission();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    // Payload: the kind (MissionType), the amount (double), a factory id (int32_t, 0 for none).
    void MissionValueAdd(const MsgArgs& objs);

    MissionInfo* GetMissionInfo(int index) const;
    MissionData* GetMissionData(int missionID) const;
    // Gives `_info` the first Idle table mission when its kind is not on the board yet, else a generated
    // kind that is not on the board; leaves it unchanged when neither exists.
    void SetMissionInfo(MissionInfo& _info);
    // After `info` paid out: refills it, then every slot left empty earlier.
    void MissionComplete(MissionInfo& info);
    // Sends MissionTip when the number of claimable slots changed.
    void RefreshMissionTip();

    // The counter key of a kind: its name, plus "_" + id when the id is not 0.
    static std::string CounterKey(MissionType type, int id);
    // The running counter a table mission reads; kinds without a counter read 0.
    static double GetCounter(MissionType type, int id);

private:
    bool IsOnBoard(MissionType type) const;
};
