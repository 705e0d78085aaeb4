/*
 * Turns each policy decision into calls on the game's process-wide managers and player actions, so
 * the game's own rules accept or refuse a purchase. The helpers at the top list the floors on
 * sale, price them and estimate their income, and the buying methods choose among those
 * candidates. The player keeps no manager, floor or factory pointers between calls, since a cold
 * start replaces the managers. It does keep its own tallies: purchases, ad times, diamonds spent
 * and offline gold. Ad methods hand over a callback, so their reward may arrive after the method
 * has returned.
 */
#include "app/sim/SimPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/sim/SimGame.h"
#include "game/actions/CeoActions.h"
#include "game/actions/FloorActions.h"
#include "game/actions/RewardActions.h"
#include "game/actions/ShopActions.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/foundation/Send.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinInfo.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefWorld.h"

namespace app {
namespace {

using VelkGames::Bundles::Internal::AdsHandler;

// The factories of the current world, in order.
std::vector<FactoryInfo*> WorldFactories() {
    FactoryMgr& factories = FactoryMgr::Instance();
    std::vector<FactoryInfo*> list;
    // The pointers are borrowed from the manager, so use the list at once and don't store it. The
    // other methods rely on this order to tell earlier factories from later ones.
    for (const auto& [id, factory] : factories.factoryDic) {
        if (factories.InCurWorld(id)) list.push_back(factory.get());
    }
    return list;
}

// A floor the player may buy next: every producing floor below the top level, and the next floor of each
// factory the player can reach (a factory is reached once the one before it has its first floor).
std::vector<FloorInfo*> Candidates() {
    std::vector<FloorInfo*> list;
    // Starts true so that the world's first factory is considered even before it has a floor.
    bool reachable = true;
    for (FactoryInfo* factory : WorldFactories()) {
        if (!reachable) break;
        for (const auto& [id, floor] : factory->floorDic) {
            if (floor->Lv() >= 1 && !floor->IsMax()) list.push_back(floor.get());
        }
        FloorInfo* next = factory->GetLastFloor(false);
        // A floor whose building timer runs cannot be bought until the timer ends.
        if (next && (next->StartUnlockTime() <= 0 || next->GetUnlockTimeProgress() >= 1.0f))
            list.push_back(next);
        // Set after this factory's floors are listed, so the first locked factory still offers its
        // next floor and the one after it ends the loop.
        reachable = factory->IsUnlock();
    }
    return list;
}

double Cost(const FloorInfo& floor) {
    return floor.Lv() == 0 ? floor.GetUnlockCost() : floor.GetUpgradeCost();
}

// A new floor is unlocked, a built one upgraded.
actions::ActionResult Buy(FloorInfo& floor) {
    return floor.Lv() == 0 ? actions::UnlockFloor(floor).Run() : actions::UpgradeFloor(floor).Run();
}

// The player's estimate of the income a purchase adds: one more level adds about one level's share of the
// floor's income; a new floor pays about ten times a level of the floor below it.
double AddedIncome(const FloorInfo& floor) {
    // A floor at level 20 earning 400 a second is credited with 20 for its next level.
    if (floor.Lv() >= 1) return floor.GetSecondIncome() / floor.Lv();
    FactoryMgr& factories = FactoryMgr::Instance();
    double scale = 10.0;
    // Walks down the floor IDs, across factories, to the nearest built floor, with another factor
    // of ten for each step. For floor 5 with floor 4 unbuilt and floor 3 at level 10 earning 50,
    // the estimate is 50 / 10 * 100 = 500.
    for (int id = floor.FloorID() - 1; id >= 1; --id, scale *= 10.0) {
        const RefFloor* row = RefFloor::GetRef(id);
        const FactoryInfo* factory = row ? factories.GetInfo(row->Factory) : nullptr;
        const FloorInfo* below = factory ? factory->GetFloorInfo(id) : nullptr;
        if (below && below->Lv() >= 1) return below->GetSecondIncome() / below->Lv() * scale;
    }
    // With nothing built below there is nothing to scale from; a small positive value keeps the
    // cost / income score usable.
    return 1.0;
}

}  // namespace

// The xor gives the player a different random stream from the game's rules when both are given the
// same seed.
SimPlayer::SimPlayer(SimGame& game, uint64_t seed) : m_game(game), m_random(seed ^ 0x51a7e7ULL) {}

template <class F>
auto SimPlayer::Spending(F&& purchase) {
    // Spending is measured from the wallet, not from a price: 120 diamonds before and 70 after
    // count as 50. A refused purchase adds 0, and the clamp stops a net gain from lowering the
    // total. Don't nest calls, or the same diamonds are counted twice.
    const double before = CurrencyMgr::Instance().Diamond();
    auto result = purchase();
    m_diamondsSpent += std::max(0.0, before - CurrencyMgr::Instance().Diamond());
    return result;
}

void SimPlayer::CollectAll() {
    for (FactoryInfo* factory : WorldFactories()) {
        actions::Collect(*factory).Run();
    }
}

double SimPlayer::PoolTotal() const {
    double sum = 0.0;
    for (FactoryInfo* factory : WorldFactories())
        sum += factory->Coin();
    return sum;
}

// The score is payback time plus saving time, in seconds. With 100 gold and an income of 10, a
// floor costing 400 that adds 5 scores 80 + 30 = 110. It beats one costing 90 that adds 0.5, which
// scores 180, although the latter could be bought now.
SimPlayer::Purchase SimPlayer::BestPurchase(double patience) const {
    const double gold = CurrencyMgr::Instance().Gold();
    const double income = FactoryMgr::Instance().secondIncome;
    Purchase best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (FloorInfo* floor : Candidates()) {
        const double cost = Cost(*floor);
        const double added = AddedIncome(*floor);
        // Without income an unaffordable floor gets a huge but finite wait. It still passes an
        // infinite patience and can be returned as a savings goal, while a finite patience of
        // ordinary size drops it.
        const double wait = cost <= gold ? 0.0 : (income > 0.0 ? (cost - gold) / income : 1e300);
        if (wait > patience) continue;
        const double score = (added > 0.0 ? cost / added : 1e300) + wait;
        // The strict comparison keeps the earlier candidate on a tie, which keeps runs repeatable.
        if (score < bestScore) {
            bestScore = score;
            best = {floor, cost, cost <= gold};
        }
    }
    return best;
}

bool SimPlayer::AnythingAffordable() const {
    // Pools are counted but not collected, so a true result may need CollectAll before a purchase
    // goes through.
    const double money = CurrencyMgr::Instance().Gold() + PoolTotal();
    for (FloorInfo* floor : Candidates()) {
        if (Cost(*floor) <= money) return true;
    }
    return false;
}

bool SimPlayer::BuyBest(double patience) {
    const Purchase best = BestPurchase(patience);
    // When the best purchase is too dear, nothing cheaper is bought instead: the gold is saved for
    // it. This also ends the policies' buying loops.
    if (!best.floor || !best.affordable) return false;
    if (Buy(*best.floor) != actions::ActionResult::Ok) return false;
    ++m_purchases;
    return true;
}

bool SimPlayer::TakeFreeUnlocks() {
    bool took = false;
    // The list is made once, so a floor that becomes reachable through one of these unlocks waits
    // for the next call.
    for (FloorInfo* floor : Candidates()) {
        if (floor->Lv() == 0 && floor->GetUnlockCost() <= 0.0)
            took = actions::UnlockFloor(*floor).Run() == actions::ActionResult::Ok || took;
    }
    return took;
}

void SimPlayer::HireAndUpgradeCEOs() {
    Spending([] {
        CEOMgr& ceos = CEOMgr::Instance();
        while (actions::HireCeo().Run() == actions::ActionResult::Ok) {
        }
        bool upgraded = true;
        while (upgraded) {
            upgraded = false;
            // The cheapest level first, so the diamonds go round.
            CEOInfo* cheapest = nullptr;
            for (const auto& ceo : ceos.infoList) {
                // CEOs the wallet can't pay for stay in the comparison. If the cheapest is one of
                // them, its upgrade fails and the loop ends.
                const actions::ActionResult why = actions::UpgradeCeo(*ceo).Check();
                const bool upgradable =
                    why == actions::ActionResult::Ok || why == actions::ActionResult::NotEnoughDiamonds;
                if (upgradable && (!cheapest || ceo->GetCost() < cheapest->GetCost())) cheapest = ceo.get();
            }
            upgraded = cheapest && actions::UpgradeCeo(*cheapest).Run() == actions::ActionResult::Ok;
        }
        // Spending stores the result of what it runs, so the lambda has to return a value.
        return 0;
    });
}

bool SimPlayer::SkipBuildWithDiamonds(double sessionLeft) {
    for (FactoryInfo* factory : WorldFactories()) {
        FloorInfo* next = factory->GetLastFloor(false);
        if (!next || next->StartUnlockTime() <= 0 || next->GetUnlockTimeProgress() >= 1.0f) continue;
        // The unlock time is in minutes and the result in seconds: 30 minutes at progress 0.25
        // leaves 30 * 60 * 0.75 = 1350.
        const double left = next->GetUnlockTime() * 60.0 * (1.0 - next->GetUnlockTimeProgress());
        if (left <= sessionLeft) continue;
        actions::SkipBuild skip(*next, actions::SkipBuild::Pay::Diamonds);
        if (skip.Check() != actions::ActionResult::Ok) continue;
        // With 200 diamonds in the wallet, a skip may cost up to 20.
        if (next->GetSkipCost() > CurrencyMgr::Instance().Diamond() * 0.1) continue;
        return Spending([&skip] { return skip.Run() == actions::ActionResult::Ok; });
    }
    return false;
}

bool SimPlayer::BuyTimeWarp(double reserve) {
    // With 100 diamonds and a reserve of 30, items up to 70 qualify. A wallet below the reserve
    // gives a negative amount, which rules out any item with a price of zero or more.
    const double spare = CurrencyMgr::Instance().Diamond() - reserve;
    ShopItemInfo* best = nullptr;
    for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(ItemType::TimeWarp)) {
        if (item->refShop.UnLockType != UnLockType::Diamond || item->refShop.Param > spare) continue;
        if (actions::BuyShopItem(*item).Check() != actions::ActionResult::Ok) continue;
        if (!best || item->refShop.Value > best->refShop.Value) best = item;
    }
    if (!best) return false;
    return Spending([best] { return actions::BuyShopItem(*best).Run() == actions::ActionResult::Ok; });
}

void SimPlayer::SpendDiamonds(double sessionLeft, double reserve) {
    HireAndUpgradeCEOs();
    while (SkipBuildWithDiamonds(sessionLeft)) {
    }
    // The CEOs come first while one is left to hire or level: they pay for the whole game.
    CEOMgr& ceos = CEOMgr::Instance();
    // One CEO not yet hired or below the top level ends the method here, so the diamonds left over
    // are saved for the CEOs.
    for (const auto& ceo : ceos.infoList) {
        if (ceo->Lv() < 1 || actions::UpgradeCeo(*ceo).Check() != actions::ActionResult::AtMaxLevel) return;
    }
    if (FactoryMgr::Instance().secondIncome <= 0.0) return;
    while (BuyTimeWarp(reserve)) {
    }
}

bool SimPlayer::BuyShopBoosts() {
    return Spending([] {
        // Each pass buys one boost and then looks at the timers and the wallet afresh, since the
        // purchase may have changed both. No reserve is held back here.
        bool bought = false;
        for (bool again = true; again;) {
            again = false;
            ShopItemInfo* dearest = nullptr;
            for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(ItemType::Boost)) {
                if (item->refShop.UnLockType != UnLockType::Diamond) continue;
                if (actions::BuyShopItem(*item).Check() != actions::ActionResult::Ok) continue;
                // A kind that already runs would only be extended: the diamonds go to a kind not yet running.
                const BoostInfo* row = BoostMgr::Instance().GetInfo(item->refShop.Value);
                const BoostTimer* timer =
                    row ? BoostMgr::Instance().GetTimer(row->refBoost.BoostType) : nullptr;
                if (!timer || timer->inUse) continue;
                if (!dearest || item->refShop.Param > dearest->refShop.Param) dearest = item;
            }
            if (dearest && actions::BuyShopItem(*dearest).Run() == actions::ActionResult::Ok)
                bought = again = true;
        }
        return bought;
    });
}

void SimPlayer::ClaimMissions() {
    for (const auto& slot : MissionMgr::Instance().curMissionList) {
        actions::ClaimMission(*slot).Run();
    }
}

void SimPlayer::SignIn() {
    if (const int day = actions::ClaimSignIn::DueDay(); day > 0) actions::ClaimSignIn(day).Run();
}

bool SimPlayer::EnterPortal() {
    FactoryMgr& factories = FactoryMgr::Instance();
    // Besides the portal itself, the world's last factory must be finished and the tables must
    // have a row for the next world ID, so the last world is never left.
    if (!factories.HasPortal() || !factories.refWorld) return false;
    const FactoryInfo* last = factories.GetInfo(factories.refWorld->EndFactory);
    if (!last || !last->IsFinished() || !RefWorld::cacheMap.Find(factories.CurWorldID() + 1)) return false;
    // Must come before the switch: CollectAll covers the current world, so afterwards it would no
    // longer reach these pools.
    CollectAll();
    factories.NextWorld();
    return true;
}

void SimPlayer::FollowNewestFactory() {
    FactoryMgr& factories = FactoryMgr::Instance();
    int newest = factories.CurFactoryID();
    for (FactoryInfo* factory : WorldFactories()) {
        // Later factories overwrite earlier ones, leaving the last unlocked one; if none is
        // unlocked, the current factory stays.
        if (factory->IsUnlock()) newest = factory->factoryID;
    }
    if (newest != factories.CurFactoryID()) factories.SetCurFactoryID(newest);
}

bool SimPlayer::AdReady() const {
    if (m_adsPerHour > 0) {
        // A sliding window: an ad started exactly 3600 seconds ago no longer counts. WatchAd keeps
        // the last 64 start times, so the count can enforce limits up to 64.
        const double hourAgo = m_game.now() - 3600.0;
        const auto recent =
            std::count_if(m_adTimes.begin(), m_adTimes.end(), [hourAgo](double t) { return t > hourAgo; });
        if (recent >= m_adsPerHour) return false;
    }
    const AdNetwork* network = AdsHandler::Instance().network();
    const AdScreenState* screen = network ? network->Screen() : nullptr;
    if (screen && screen->fullScreen) return false;
    return AdManager::Instance().IsRewardADReady();
}

// True means the ad was started, not that the reward was paid. The ad counts towards the hourly
// limit from its start. The callback may run later, so it must not hold references to the caller's
// locals.
bool SimPlayer::WatchAd(ADType placement, std::function<void()> reward) {
    if (!AdReady()) return false;
    ++m_adsWatched;
    m_adTimes.push_back(m_game.now());
    while (m_adTimes.size() > 64)
        m_adTimes.pop_front();
    AdManager::Instance().ShowRewardAD(placement, std::move(reward));
    return true;
}

bool SimPlayer::TakeBubbleOffer() {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (factories.secondIncome <= 0.0 || !AdReady()) return false;
    std::vector<ADType> offers{ADType::FlyCoin};
    // Effects already running are left out of the draw, while cash is always in it, so the range
    // below is never empty.
    if (!factories.boostOpen) offers.push_back(ADType::FlyBoost);
    if (!factories.autoCollect) offers.push_back(ADType::FlyAutoCollect);
    const ADType offer =
        offers[static_cast<size_t>(m_random.RangeInclusive(0, static_cast<int>(offers.size()) - 1))];
    switch (offer) {
        case ADType::FlyBoost:
            return WatchAd(offer,
                           [] { actions::TakeFlyReward(actions::TakeFlyReward::Reward::Boost).Run(); });
        case ADType::FlyAutoCollect:
            return WatchAd(offer,
                           [] { actions::TakeFlyReward(actions::TakeFlyReward::Reward::AutoCollect).Run(); });
        default: {
            // Fixed when the ad starts, at 300 seconds of income: 20 a second gives 6000, whatever
            // the income is when the reward comes.
            const double cash = factories.secondIncome * 300.0;
            return WatchAd(
                offer, [cash] { actions::TakeFlyReward(actions::TakeFlyReward::Reward::Cash, cash).Run(); });
        }
    }
}

bool SimPlayer::SkipBuildWithAd() {
    for (FactoryInfo* factory : WorldFactories()) {
        FloorInfo* next = factory->GetLastFloor(false);
        if (next && next->StartUnlockTime() > 0 && next->GetUnlockTimeProgress() < 1.0f) {
            const int factoryID = factory->factoryID;
            const int floorID = next->FloorID();
            // The floor is looked up again when the reward comes: the ad runs for a while.
            return WatchAd(ADType::SkipBuildTime, [factoryID, floorID] {
                FactoryInfo* f = FactoryMgr::Instance().GetInfo(factoryID);
                if (FloorInfo* floor = f ? f->GetFloorInfo(floorID) : nullptr)
                    actions::SkipBuild(*floor, actions::SkipBuild::Pay::Ad).Run();
            });
        }
    }
    return false;
}

bool SimPlayer::SpinWithAd() {
    return WatchAd(ADType::Spin, [] { actions::Spin(SpinMgr::Instance().GetSpinIndex()).Run(); });
}

int64_t SimPlayer::AnswerOfflineOffer(bool watchAd, double diamondsAbove) {
    // Taking the offer clears it, so a second call for the same return gives 0.
    const std::optional<int64_t> offTime = m_game.TakeOfflineOffer();
    if (!offTime) return 0;
    const double reward = OfflineMgr::Instance().GetOfferReward(*offTime);
    if (reward <= 0.0) return *offTime;
    // The callback uses this player when the ad pays out, so the player must outlive a running ad.
    // The tally grows at that point, by 2000 for a reward of 1000, and not when the ad starts.
    if (watchAd && WatchAd(ADType::Offline, [this, reward] {
            if (actions::TakeOffline(reward, actions::TakeOffline::Offer::Doubled).Run() ==
                actions::ActionResult::Ok)
                m_offlinePaid += reward * 2.0;
        }))
        return *offTime;
    // Reached when no ad was started. The default of -1 turns the diamond option off; a value of
    // 60 asks for the offer's cost plus 60 in the wallet.
    if (diamondsAbove >= 0.0 &&
        CurrencyMgr::Instance().Diamond() >= OfflineMgr::offerDiamondCost + diamondsAbove) {
        if (Spending([reward] {
                return actions::TakeOffline(reward, actions::TakeOffline::Offer::TripledForDiamonds).Run() ==
                       actions::ActionResult::Ok;
            }))
            m_offlinePaid += reward * 3.0;
    }
    return *offTime;
}

}  // namespace app
