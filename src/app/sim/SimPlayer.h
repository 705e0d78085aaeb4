#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>

#include "engine/core/Random.h"
#include "game/ads/ADType.h"

class FloorInfo;

namespace app {

class SimGame;

// What a simulated player can do, each through the player actions the game's windows use (collect, buy a
// level, hire a CEO, claim a mission, sign in, watch an ad). The policies decide which, and when.
class SimPlayer {
public:
    SimPlayer(SimGame& game, uint64_t seed);

    SimGame& game() { return m_game; }
    engine::Random& random() { return m_random; }

    // Empties the pools of the current world's factories into the wallet, as visiting each and tapping
    // its collect button does.
    void CollectAll();
    // The sum of the current world's pools.
    double PoolTotal() const;

    // The purchase worth most (least time until it has paid for itself, counting the time to save up
    // for it), or nullptr when there is nothing left to buy in the current world.
    struct Purchase {
        FloorInfo* floor = nullptr;
        double cost = 0.0;
        bool affordable = false;
    };
    // Purchases the wallet would take longer than `patience` seconds to save up for are left out.
    Purchase BestPurchase(double patience = std::numeric_limits<double>::infinity()) const;
    // Anything at all that the wallet, with the pools collected, pays for right now.
    bool AnythingAffordable() const;
    // Buys the best purchase when it is affordable; true if something was bought.
    bool BuyBest(double patience = std::numeric_limits<double>::infinity());
    // Purchases of floors and levels made so far (a building timer started counts).
    int purchases() const { return m_purchases; }
    // Buys whatever costs nothing (the first floor of a world).
    bool TakeFreeUnlocks();

    // Diamonds: a first hire, further hires and CEO levels, while affordable.
    void HireAndUpgradeCEOs();
    // Diamonds as a player spends them: CEOs first; then a building timer that would outlast the session
    // (`sessionLeft` seconds) when its skip costs at most a tenth of the wallet; then, above `reserve`, the
    // shop item worth most to the player (a time warp, or a boost while none runs).
    void SpendDiamonds(double sessionLeft, double reserve);
    // Diamonds: the shop's time warp that pays the most income for what the wallet holds above `reserve`.
    bool BuyTimeWarp(double reserve);
    // Diamonds: the dearest boost the shop sells whose kind is not running yet and that the wallet pays for,
    // until none is left; true if one was bought.
    bool BuyShopBoosts();
    void ClaimMissions();
    void SignIn();
    // The portal, once every floor of the world is built.
    bool EnterPortal();
    // Shows the factory being built up.
    void FollowNewestFactory();

    // Rewarded ads: false when none is ready, one is already on screen, or the player has watched its
    // limit of ads in the last hour.
    bool AdReady() const;
    void SetAdsPerHour(int limit) { m_adsPerHour = limit; }
    int adsWatched() const { return m_adsWatched; }
    bool WatchAd(ADType placement, std::function<void()> reward);
    // The main screen's bubble offer (cash, automatic collection or the speed boost), as the main window
    // sends one out every minute while an ad is ready.
    bool TakeBubbleOffer();
    // Finishes a building timer for an ad.
    bool SkipBuildWithAd();
    bool SpinWithAd();
    // The offline window, if the last return opened one: for an ad (doubled) when one is ready and the
    // player watches ads, else for diamonds (tripled) when `diamondsAbove` (a wallet floor) allows, else
    // closed. Returns the seconds the window offered (0: no window).
    int64_t AnswerOfflineOffer(bool watchAd, double diamondsAbove = -1.0);

    // Diamonds the player spent so far (CEOs, skips, shop, offline offer).
    double diamondsSpent() const { return m_diamondsSpent; }
    // Gold the offline window paid so far.
    double offlinePaid() const { return m_offlinePaid; }

private:
    // Runs a purchase that pays in diamonds and counts what it took from the wallet.
    template <class F>
    auto Spending(F&& purchase);
    bool SkipBuildWithDiamonds(double sessionLeft);

    SimGame& m_game;
    engine::SeededRandom m_random;
    int m_purchases = 0;
    int m_adsPerHour = 0;  // 0: no limit
    int m_adsWatched = 0;
    std::deque<double> m_adTimes;  // when the ads of the last hour started (simulated seconds)
    double m_diamondsSpent = 0.0;
    double m_offlinePaid = 0.0;
};

}  // namespace app
