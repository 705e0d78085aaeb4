#pragma once

#include <cstdint>

#include "game/foundation/Singleton.h"

// Earnings while the game was away: how much of a factory's income per second an absence pays.
class OfflineMgr : public Singleton<OfflineMgr> {
public:
    float rewardMul = 0.1f;  // the share of the income that an absence pays into the pools

    void Init() {}
    void OnPause(bool pause) { (void)pause; }
    void Clear() {}

    // rewardMul × (1 + the CEOs' AwayProfit addition), in single precision.
    float GetOffTimeRewardMul() const;
    // The earnings of `income` coins per second over `time` seconds.
    double CountBoostReward(double income, int64_t time) const;
};
