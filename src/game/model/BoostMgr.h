#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/model/BoostInfo.h"
#include "game/model/BoostTimer.h"
#include "game/refdata/RefEnums.h"

// Stocked boost items and the timers of the nine boost kinds. The multiples of all running kinds add up to
// the total boost multiplier (x2 and x5 together give 7).
class BoostMgr : public Singleton<BoostMgr> {
public:
    // (multiplier, seconds) pairs, fewest seconds first.
    using UseTimeList = std::vector<std::pair<float, int64_t>>;

    std::vector<std::unique_ptr<BoostInfo>> infoList;    // one per table row, in table order
    std::vector<std::unique_ptr<BoostTimer>> timerList;  // one per kind, in kind order
    float totalMul = 1.0f;                               // 1 when nothing runs

    void Init();
    // The manager listens to nothing.
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void InitList();

    BoostInfo* GetInfo(int index) const;
    BoostTimer* GetTimer(BoostType _type) const;
    // One item of row `index` into the stock, used at once with `use`. Unknown rows do nothing.
    void AddBoost(int index, bool use, bool showTip);
    void AddTime(BoostType type, int64_t time);
    // Recomputes totalMul (TotalBoostMulChange when it changes) and returns it.
    float GetTotalMul();
    void m_Update();
    // The save step: every timer stamps the current time as its last save.
    void QuitGame();
    // The boost time each kind still had at the last save, by multiplier, fewest seconds first (equal
    // seconds in kind order). A multiplier already listed is not entered again.
    UseTimeList GetUseTimeDic() const;
};
