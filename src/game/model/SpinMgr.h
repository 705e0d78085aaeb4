#pragma once

#include <memory>
#include <vector>

#include "game/foundation/SceneSingleton.h"
#include "game/model/SpinInfo.h"

// The spin wheel: the segments of the spin table and the weighted draw. It keeps nothing between spins.
class SpinMgr : public SceneSingleton<SpinMgr> {
public:
    std::vector<std::unique_ptr<SpinInfo>> infoList;  // one per table row, in table order
    int totalProbability = 0;                         // the sum of the rows' weights

    void Init() { InitDic(); }
    // Rebuilds the segments from the table (the wheel outlives a model restart, so it starts over).
    void InitDic();
    void InitMsg() {}
    void ClearMsg() {}
    void Clear() {}

    // The Index of the segment picked by weight: a draw from 1 to the total, taken by the first segment
    // whose running sum reaches it. A weight of 0 is never picked; 0 when there is nothing to pick.
    int GetSpinIndex() const;
    SpinInfo* GetSpinInfo(int index) const;
};
