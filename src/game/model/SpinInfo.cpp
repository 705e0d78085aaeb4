/*
 * Turns a wheel segment's table row into an amount and credits it through CurrencyMgr. GetReward
 * takes its figure from GetRewardValue, so the amount shown and the amount paid share one formula.
 */
#include "game/model/SpinInfo.h"

#include "engine/core/Log.h"
#include "game/foundation/LocalSave.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefSpin.h"

double SpinInfo::GetRewardValue() const {
    switch (refSpin.RewardType) {
        case RewardType::Coin:
            // The income is read at the moment of the call: at 50 per second a Value of 60 gives
            // 3000, and with no income it gives 0.
            return FactoryMgr::Instance().secondIncome * static_cast<double>(refSpin.Value);
        case RewardType::Item:
            return 1.0;
        case RewardType::Diamond:
            return static_cast<double>(refSpin.Value);
    }
    engine::Log::Error("spin {} has no reward of type {}", refSpin.Index, EnumName(refSpin.RewardType));
    return 0.0;
}

void SpinInfo::GetReward() const {
    // Lives until the method returns, so it spans the whole credit.
    LocalSave::Step step;
    switch (refSpin.RewardType) {
        case RewardType::Coin:
            CurrencyMgr::Instance().AddCoin(GetRewardValue());
            break;
        case RewardType::Diamond:
            CurrencyMgr::Instance().AddDiamond(GetRewardValue());
            break;
        case RewardType::Item:
            break;
    }
}
