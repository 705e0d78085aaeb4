#pragma once

#include <cstdint>
#include <functional>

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
    Purchase BestPurchase() const;
    // Anything at all that the wallet, with the pools collected, pays for right now.
    bool AnythingAffordable() const;
    // Buys the best purchase when it is affordable; true if something was bought.
    bool BuyBest();
    // Buys whatever costs nothing (the first floor of a world).
    bool TakeFreeUnlocks();

    // Diamonds: a first hire, further hires and CEO levels, while affordable.
    void HireAndUpgradeCEOs();
    // Diamonds: the dearest boost the shop sells whose kind is not running yet and that the wallet pays for,
    // until none is left; true if one was bought.
    bool BuyShopBoosts();
    void ClaimMissions();
    void SignIn();
    // The portal, once every floor of the world is built.
    bool EnterPortal();
    // Shows the factory being built up.
    void FollowNewestFactory();

    // Rewarded ads: false when none is ready or one is already on screen.
    bool AdReady() const;
    bool WatchAd(ADType placement, std::function<void()> reward);
    // The main screen's bubble offer (cash, automatic collection or the speed boost), as the main window
    // sends one out every minute while an ad is ready.
    bool TakeBubbleOffer();
    // Finishes a building timer for an ad.
    bool SkipBuildWithAd();
    bool SpinWithAd();
    // The offline window, if the last return opened one: for an ad (doubled), or closed.
    void AnswerOfflineOffer(bool watchAd);

private:
    SimGame& m_game;
    engine::SeededRandom m_random;
};

}  // namespace app
