#include "game/model/OfflineMgr.h"

#include "game/model/CEOMgr.h"

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

double OfflineMgr::CountBoostReward(double income, int64_t time) const {
    return static_cast<double>(time) * income;
}
