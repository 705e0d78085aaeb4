/*
 * Builds the wheel's segments from the spin table and draws one by weight. InitDic must run before
 * a draw, because GetSpinIndex relies on totalProbability matching the weights in infoList.
 */
#include "game/model/SpinMgr.h"

#include "game/foundation/ToolMgr.h"
#include "game/refdata/RefSpin.h"

void SpinMgr::InitDic() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        infoList.push_back(std::make_unique<SpinInfo>(*row));
        totalProbability += row->Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (totalProbability < 1) return 0;
    const int r = ToolMgr::Instance().RangeWithMax(1, totalProbability);
    int sum = 0;
    for (const auto& info : infoList) {
        sum += info->refSpin.Probability;
        // With weights 10, 0, 30 a draw of 10 takes the first segment; 11 passes the second, whose
        // sum is still 10, and takes the third at 40.
        if (sum >= r) return info->refSpin.Index;
    }
    return 0;
}

SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->refSpin.Index == index) return info.get();
    }
    return nullptr;
}
