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
    // Seconds the player stays away from `clockSeconds` (the game's wall clock) on; 0 plays on.
    virtual double AwayFor(double /*clockSeconds*/) const { return 0.0; }
    // Once per decision step while the player is in the game; `now` is the simulated time.
    virtual void Decide(SimPlayer& player, double now) = 0;
    // Right after the player came back.
    virtual void OnReturn(SimPlayer& /*player*/) {}
    // Whether this player means to spend (the waiting statistics count only for those who do).
    virtual bool spends() const { return true; }
};

// How the spending players use their diamonds.
enum class DiamondUse { CEOs, ShopBoosts };

// "active", "casual" or "idle"; nullptr for any other name.
std::unique_ptr<SimPolicy> MakePolicy(std::string_view name, uint64_t seed,
                                      DiamondUse diamonds = DiamondUse::CEOs);
const std::vector<std::string>& PolicyNames();

}  // namespace app
