/*
 * Holds the rules for paying out rewards: the coin pool, missions, sign-in days, the spin wheel,
 * the offline offer and the flying bubble. Each Run returns its Check's refusal untouched, and
 * otherwise opens a save step before the model pays. Watching the ad is not part of any Run, so
 * callers start these actions once the ad has paid.
 */
#include "game/actions/RewardActions.h"

#include "game/ads/AdManager.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/MissionInfo.h"
#include "game/model/OfflineMgr.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinInfo.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefSign.h"

namespace actions {

ActionResult Collect::Check() const {
    return m_factory.Coin() > 0.0 ? ActionResult::Ok : ActionResult::NothingToDo;
}

ActionResult Collect::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_factory.CollectCoin();
    return result;
}

ActionResult ClaimMission::Check() const {
    return m_mission.CanComplete() ? ActionResult::Ok : ActionResult::Locked;
}

ActionResult ClaimMission::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_mission.CompleteMission();
    return result;
}

int ClaimSignIn::DueDay() {
    SignMgr& sign = SignMgr::Instance();
    // Must come before the loop, because this call refreshes the states that the loop reads.
    if (!sign.HasCanSign()) return 0;
    for (const auto& day : sign.signInfoList) {
        // The first claimable day in list order wins.
        if (day->signState == SignState::CanSign) return day->refSign.Day;
    }
    return 0;
}

ActionResult ClaimSignIn::Check() const {
    const SignInfo* info = SignMgr::Instance().GetSignInfo(m_day);
    // A day that does not exist and one already claimed get the same answer; Locked is left for
    // days that cannot be claimed yet.
    if (info == nullptr || info->signState == SignState::Signed) return ActionResult::NothingToDo;
    if (info->signState != SignState::CanSign) return ActionResult::Locked;
    return ActionResult::Ok;
}

ActionResult ClaimSignIn::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    SignMgr::Instance().TrySign(m_day);
    return result;
}

ActionResult Spin::CheckTurn() {
    return AdManager::Instance().IsRewardADReady() ? ActionResult::Ok : ActionResult::AdNotReady;
}

ActionResult Spin::Check() const {
    // Ad readiness is left out here: CheckTurn asks for it before the wheel turns, and by the
    // payout that ad has been used.
    return SpinMgr::Instance().GetSpinInfo(m_index) != nullptr ? ActionResult::Ok : ActionResult::NothingToDo;
}

ActionResult Spin::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    // The lookup is repeated without a null test because Check has just found this index.
    SpinMgr::Instance().GetSpinInfo(m_index)->GetReward();
    return result;
}

ActionResult TakeOffline::Check() const {
    if (m_reward <= 0.0) return ActionResult::NothingToDo;
    // Only the diamond offer has a price to test; holding exactly offerDiamondCost is enough.
    if (m_offer == Offer::TripledForDiamonds &&
        CurrencyMgr::Instance().Diamond() < OfflineMgr::offerDiamondCost)
        return ActionResult::NotEnoughDiamonds;
    return ActionResult::Ok;
}

ActionResult TakeOffline::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    OfflineMgr& offline = OfflineMgr::Instance();
    // Both calls get the plain reward, not yet doubled or tripled.
    if (m_offer == Offer::Doubled) {
        offline.PayOfferDoubled(m_reward);
    } else {
        offline.PayOfferWithDiamonds(m_reward);
    }
    return result;
}

ActionResult TakeFlyReward::Check() const {
    // Only cash needs an amount, so a boost or automatic collection passes with the default of 0.
    // Writing the test as "not greater than zero" also refuses a NaN.
    return m_reward == Reward::Cash && !(m_cash > 0.0) ? ActionResult::NothingToDo : ActionResult::Ok;
}

ActionResult TakeFlyReward::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    switch (m_reward) {
        case Reward::Boost:
            Send::SendMsg(SendType::OpenBoost);
            break;
        case Reward::AutoCollect:
            Send::SendMsg(SendType::OpenAutoCollect);
            break;
        case Reward::Cash:
            CurrencyMgr::Instance().AddCoin(m_cash);
            break;
    }
    return result;
}

}  // namespace actions
