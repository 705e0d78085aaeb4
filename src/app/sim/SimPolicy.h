#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class SimPlayer;

// A simulated player: when it is in the game and what it does there.
class SimPolicy {
public:
    virtual ~SimPolicy() = default;
    virtual std::string_view name() const = 0;
    // Once, before the first decision, at the install (the game's wall clock): the player's own limits.
    virtual void Begin(SimPlayer& /*player*/, double /*clockSeconds*/) {}
    // Seconds the player stays away from `clockSeconds` (the game's wall clock) on; 0 plays on.
    virtual double AwayFor(double /*clockSeconds*/) const { return 0.0; }
    // Once per decision step while the player is in the game; `now` is the simulated time and
    // `clockSeconds` the game's wall clock.
    virtual void Decide(SimPlayer& player, double now, double clockSeconds) = 0;
    // Right after the player came back at `now` (the offline window may be open).
    virtual void OnReturn(SimPlayer& /*player*/, double /*now*/) {}
    // Whether this player means to spend (the waiting statistics count only for those who do).
    virtual bool spends() const { return true; }
};

// How the active player uses its diamonds: as a player would (CEOs, skips, shop), or every one on the
// shop's boosts (to measure the boost stack).
enum class DiamondUse { Player, ShopBoosts };

// The knobs of the players, with their defaults; each policy documents which it reads.
struct PolicyParams {
    int adsPerHour = 6;  // active and engaged: rewarded ads watched at most in any hour
};

// "active", "engaged", "casual" or "idle"; nullptr for any other name.
std::unique_ptr<SimPolicy> MakePolicy(std::string_view name, uint64_t seed,
                                      DiamondUse diamonds = DiamondUse::Player, PolicyParams params = {});
const std::vector<std::string>& PolicyNames();

}  // namespace app
