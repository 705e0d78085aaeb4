/*
 * Runs a simulated player through the game for a set span and collects a time series and
 * milestones. RunSimulation loops until the span is over: it plays out an absence when the policy
 * asks for one, and otherwise takes any decision and sample that are due and steps one frame.
 * MilestoneWatch looks at the game after decisions and returns and notes what is new, while
 * TakeSample copies the current state into a row. Both read the game's manager singletons, so the
 * SimGame must have started first.
 */
#include "app/sim/SimRun.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/sim/SimPlayer.h"
#include "app/sim/SimPolicy.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefWorld.h"

namespace app {
namespace {

constexpr double kWeek = 7.0 * 86400.0;

// Watches the game between the player's decisions and notes the milestones.
class MilestoneWatch {
public:
    MilestoneWatch(SimMilestones& milestones, bool spends) : m_milestones(milestones), m_spends(spends) {
        Attach();
        // Sized once and kept over later Attach calls, so floors already noted are not noted again
        // after a cold start. This relies on Attach listing the same floors in the same order each
        // time.
        m_seen.assign(m_floors.size(), 0);
    }

    // The floors of the running game (again after a cold start: the managers are new).
    void Attach() {
        m_floors.clear();
        for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
            for (const auto& [floorID, floor] : factory->floorDic)
                m_floors.push_back(floor.get());
        }
        m_changed = true;
    }

    void Observe(double now) {
        FactoryMgr& factories = FactoryMgr::Instance();
        int ceos = 0;
        for (const auto& ceo : CEOMgr::Instance().infoList)
            ceos += ceo->Lv() >= 1 ? 1 : 0;
        // One entry for each CEO beyond the count seen so far, stamped in play time: going from 2
        // to 4 adds two equal times. The count kept here never drops, so a rise is entered once.
        for (; m_ceos < ceos; ++m_ceos)
            m_milestones.novelty.push_back(m_milestones.inGame);
        // emplace leaves an existing key alone, so repeated calls keep the first time; the maps
        // below rely on this too.
        m_milestones.worldEntered.emplace(factories.CurWorldID(), now);
        for (size_t i = 0; i < m_floors.size(); ++i) {
            if (m_seen[i] == 2) continue;
            const FloorInfo& floor = *m_floors[i];
            // A floor that jumps from unbuilt to level 2 or more between two looks passes both
            // tests, so it is noted as built and as upgraded in the same call.
            if (floor.Lv() >= 1 && m_seen[i] == 0) {
                m_seen[i] = 1;
                m_milestones.floorBuilt.emplace(floor.FloorID(), now);
                m_milestones.novelty.push_back(m_milestones.inGame);
                if (floor.IsFirstFloor()) m_milestones.factoryUnlocked.emplace(floor.FactoryID(), now);
                m_changed = true;
            }
            if (floor.Lv() >= 2) {
                m_seen[i] = 2;
                if (!m_milestones.firstUpgrade) m_milestones.firstUpgrade = now;
            }
        }
        // The walk over the worlds and their factories waits until a floor was newly built or
        // Attach ran.
        if (!m_changed) return;
        m_changed = false;
        for (const auto& [id, world] : RefWorld::cacheMap) {
            if (m_milestones.worldFinished.contains(id)) continue;
            bool finished = true;
            for (int f = world->StartFactory; f <= world->EndFactory && finished; ++f) {
                const FactoryInfo* factory = factories.GetInfo(f);
                finished = factory && factory->IsFinished();
            }
            if (finished) m_milestones.worldFinished.emplace(id, now);
        }
    }

    // After a decision made in the game: was there anything the player could have bought?
    void Afford(double now, bool affordable, double step) {
        m_milestones.inGame += step;
        if (!m_spends) return;
        if (affordable) {
            EndStretch();
            return;
        }
        // An empty stretch marks the start of a new wait. An absence does not end one: 40 s of
        // waiting before it and 20 s after it make a wait of 60 s, as only play steps are added.
        if (m_stretch == 0.0) m_stretchStart = now;
        m_stretch += step;
        m_milestones.waiting += step;
    }
    void EndStretch() {
        m_milestones.longestWait = std::max(m_milestones.longestWait, m_stretch);
        // A wait belongs to the first week by its start and counts in full, even if it runs past
        // the week's end.
        if (m_stretchStart < kWeek)
            m_milestones.longestWaitFirstWeek = std::max(m_milestones.longestWaitFirstWeek, m_stretch);
        m_stretch = 0.0;
    }

private:
    SimMilestones& m_milestones;
    bool m_spends;
    std::vector<FloorInfo*> m_floors;
    std::vector<char> m_seen;  // 0: not built, 1: built, 2: upgraded too
    bool m_changed = true;
    int m_ceos = 0;
    double m_stretch = 0.0;
    double m_stretchStart = 0.0;
};

// The longest stretch between 0, the `events` up to `horizon`, and `horizon`.
double LongestGap(std::vector<double> events, double horizon) {
    // With events at 10, 50 and 200 and a horizon of 100, the times are 0, 10, 50 and 100 and the
    // result is 50. No events give the whole horizon.
    std::vector<double> times{0.0};
    for (double t : events) {
        if (t <= horizon) times.push_back(t);
    }
    // Floor times arrive in the order of floor ids, not of time.
    std::sort(times.begin(), times.end());
    times.push_back(horizon);
    double longest = 0.0;
    for (size_t i = 1; i < times.size(); ++i)
        longest = std::max(longest, times[i] - times[i - 1]);
    return longest;
}

}  // namespace

std::optional<double> SimMilestones::LongestFloorGap(double horizon, double runLength) const {
    if (runLength < horizon) return std::nullopt;
    std::vector<double> built;
    for (const auto& [id, time] : floorBuilt)
        built.push_back(time);
    return LongestGap(std::move(built), horizon);
}

std::optional<double> SimMilestones::LongestNoveltyGap(double horizon) const {
    if (inGame < horizon) return std::nullopt;
    return LongestGap(novelty, horizon);
}

namespace {

// Gold in the wallet and in every factory's pool.
double Money() {
    // Counting wallet and pools together keeps a move of coins from one to the other from looking
    // like income.
    double sum = CurrencyMgr::Instance().Gold();
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic)
        sum += factory->Coin();
    return sum;
}

}  // namespace

// diamondsEarned and diamondsSpent stay 0 here, since they need the player and the starting
// balance; the sample lambda in RunSimulation fills them.
SimSample TakeSample(double time, bool inGame) {
    FactoryMgr& factories = FactoryMgr::Instance();
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    BoostMgr& boosts = BoostMgr::Instance();
    SimSample s;
    s.time = time;
    s.gold = wallet.Gold();
    s.diamonds = wallet.Diamond();
    s.income = factories.secondIncome;
    for (const auto& [id, factory] : factories.factoryDic) {
        for (const auto& [floorID, floor] : factory->floorDic) {
            s.floors += floor->Lv() >= 1 ? 1 : 0;
            s.levels += floor->Lv();
        }
    }
    s.world = factories.CurWorldID();
    s.factory = factories.CurFactoryID();
    s.boostMul = boosts.totalMul;
    for (const auto& timer : boosts.timerList)
        s.boosts += timer->inUse ? 1 : 0;
    s.speedBoost = factories.boostOpen;
    s.autoCollect = factories.autoCollect;
    for (const auto& ceo : CEOMgr::Instance().infoList)
        s.ceos += ceo->Lv() >= 1 ? 1 : 0;
    s.inGame = inGame;
    return s;
}

SimResult RunSimulation(const SimRunOptions& options, engine::MemoryKeyValueStore& store) {
    const auto wallStart = std::chrono::steady_clock::now();
    SimResult result;
    std::unique_ptr<SimPolicy> policy =
        MakePolicy(options.policy, options.setup.seed, options.diamonds, options.params);
    if (!policy) {
        result.error = "no player policy named \"" + options.policy + "\"";
        return result;
    }
    SimGame game(options.setup, store);
    if (!game.started()) {
        result.error = "the game did not start (see the log)";
        return result;
    }
    SimPlayer player(game, options.setup.seed);
    SimMilestones& m = result.milestones;
    MilestoneWatch watch(m, policy->spends());
    const double firstDiamonds = CurrencyMgr::Instance().Diamond();
    for (ItemType type : {ItemType::TimeWarp, ItemType::Boost}) {
        for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(type)) {
            if (item->refShop.UnLockType == UnLockType::Diamond)
                m.dearestShopItem = std::max(m.dearestShopItem, static_cast<double>(item->refShop.Param));
        }
    }
    auto sample = [&](bool inGame) {
        SimSample s = TakeSample(game.now(), inGame);
        s.diamondsSpent = player.diamondsSpent();
        // Spending is added back: starting with 50, holding 80 after spending 30 means 60 earned.
        s.diamondsEarned = s.diamonds + s.diamondsSpent - firstDiamonds;
        // The speed boost counts as a factor of 3, so boost items at x4 give 12 with it. Peaks
        // between two samples go unseen.
        m.maxMultiplier =
            std::max(m.maxMultiplier, static_cast<double>(s.boostMul) * (s.speedBoost ? 3.0 : 1.0));
        result.samples.push_back(s);
    };

    const double end = options.seconds;
    double nextDecision = 0.0;
    double nextSample = 0.0;
    // With 100 left after one decision and 130 before the next, play earned 30; the baseline is
    // then taken again after the purchases, so spending does not count as a loss.
    double moneyAfterDecision = Money();
    int purchasesAtSessionStart = -1;  // -1: the first session (the install) is not counted
    policy->Begin(player, game.clockSeconds());
    watch.Observe(0.0);
    while (game.now() < end) {
        // Less than a decision step away (the clock lands a hair before a session's start) is play.
        const double away = policy->AwayFor(game.clockSeconds());
        if (away >= options.decideEvery) {
            // A session is counted when the player leaves, so one still running at the end is not.
            if (purchasesAtSessionStart >= 0 && policy->spends()) {
                ++m.sessions;
                if (player.purchases() == purchasesAtSessionStart) ++m.emptySessions;
            }
            m.playIncome += std::max(0.0, Money() - moneyAfterDecision);
            sample(true);
            const int coldStarts = game.coldStarts();
            SimReturn back;
            const double before = Money();
            game.Away(std::min(away, end - game.now()));
            if (!game.started()) {
                result.error = "the game did not start again after an absence (see the log)";
                return result;
            }
            if (game.coldStarts() != coldStarts) watch.Attach();
            back.time = game.now();
            back.away = away;
            back.income = FactoryMgr::Instance().secondIncome;
            // Measured before OnReturn, so nothing the player does on coming back is mixed in.
            back.pools = std::max(0.0, Money() - before);
            sample(false);
            if (game.now() >= end) break;
            policy->OnReturn(player, game.now());
            back.offered = static_cast<double>(game.LastOfflineOffer());
            m.awayIncome += back.pools;
            m.returns.push_back(back);
            moneyAfterDecision = Money();
            purchasesAtSessionStart = player.purchases();
            watch.Observe(game.now());
            // Without this the schedule would lag by the whole absence, and as it moves on one
            // step per pass, the player would decide on every frame until it caught up.
            nextDecision = game.now();
            nextSample = std::max(nextSample, game.now() + options.sampleEvery);
            continue;
        }
        if (game.now() >= nextDecision) {
            // What the player finds on looking, before acting on it. A player with nothing left to buy (the
            // last world complete) is not waiting for anything.
            m.playIncome += std::max(0.0, Money() - moneyAfterDecision);
            const bool somethingLeft = player.BestPurchase().floor != nullptr;
            watch.Afford(game.now(), !somethingLeft || player.AnythingAffordable(), options.decideEvery);
            policy->Decide(player, game.now(), game.clockSeconds());
            moneyAfterDecision = Money();
            // Afford has already added this step to the play time, so a floor bought in the first
            // decision is stamped at 1 s with the default step.
            watch.Observe(game.now());
            nextDecision += options.decideEvery;
        }
        if (game.now() >= nextSample) {
            sample(true);
            nextSample += options.sampleEvery;
        }
        game.Step(options.dt);
    }
    m.playIncome += std::max(0.0, Money() - moneyAfterDecision);
    watch.Observe(game.now());
    // A wait still open at the end would otherwise be missing from the longest ones.
    watch.EndStretch();
    sample(policy->AwayFor(game.clockSeconds()) <= 0.0);
    m.ads = player.adsWatched();
    // What the offline window paid is income from time away too, not from play.
    m.awayIncome += player.offlinePaid();
    m.playIncome = std::max(0.0, m.playIncome - player.offlinePaid());
    m.coldStarts = game.coldStarts();
    game.Quit();
    result.simulated = game.now();
    // Set only here, so an early return leaves ok false with error filled; a failure after an
    // absence still carries the rows and milestones gathered so far.
    result.ok = true;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace app
