#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/Singleton.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefEnums.h"

// The CEOs: hiring by weight for diamonds, and the per-kind sums of their skill additions that prices,
// times and profits read. Subscribes to CEOUpgrade before the factories do, so its sums are fresh first.
class CEOMgr : public Singleton<CEOMgr> {
public:
    std::vector<std::unique_ptr<CEOInfo>> infoList;  // one per table row, in table order
    std::map<CEOSkillType, float> additionDic;

    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void InitList();

    int HireCount() const { return m_hireCount; }
    void SetHireCount(int value);

    double GetHireCost() const;
    bool CanHire() const;
    bool HasCEOLock() const;
    // Charges the hire price and raises a random unhired CEO (the table's first on the very first hire)
    // to level 1.
    void RandomHire();
    CEOInfo* GetInfo(int index) const;
    float GetTypeAddition(CEOSkillType skillType) const;
    void RefreshAddition();

    void CEOUpgrade(const MsgArgs& objs);

private:
    int m_hireCount = 0;
};
