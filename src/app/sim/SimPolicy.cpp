#include "app/sim/SimPolicy.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "app/sim/SimPlayer.h"

namespace app {
namespace {

// Buying goes on while the best purchase is affordable; a bound keeps one decision short.
constexpr int kMaxPurchasesPerDecision = 200;

void SpendDiamonds(SimPlayer& player, DiamondUse use) {
    if (use == DiamondUse::ShopBoosts) {
        player.BuyShopBoosts();
    } else {
        player.HireAndUpgradeCEOs();
    }
}

void BuyWhatIsWorthIt(SimPlayer& player) {
    for (int i = 0; i < kMaxPurchasesPerDecision && player.BuyBest(); ++i) {
    }
}

// Plays all the time: collects whenever its gold alone does not pay for the best purchase (and every half
// minute), buys the best-value floor, hires and levels CEOs, claims missions, signs in, takes every bubble
// offer, finishes building timers with ads, and spins the wheel for an ad every ten minutes.
class ActivePolicy final : public SimPolicy {
public:
    static constexpr double kCollectEvery = 30.0;
    static constexpr double kBubbleEvery = 60.0;  // the main window's offer interval
    static constexpr double kSpinEvery = 600.0;

    explicit ActivePolicy(DiamondUse diamonds) : m_diamonds(diamonds) {}

    std::string_view name() const override { return "active"; }
    void Decide(SimPlayer& player, double now) override {
        player.TakeFreeUnlocks();
        player.SignIn();
        player.ClaimMissions();
        SpendDiamonds(player, m_diamonds);
        const SimPlayer::Purchase best = player.BestPurchase();
        const double pool = player.PoolTotal();
        if (pool > 0.0 && (now - m_lastCollect >= kCollectEvery || (best.floor && !best.affordable))) {
            player.CollectAll();
            m_lastCollect = now;
        }
        BuyWhatIsWorthIt(player);
        player.EnterPortal();
        player.FollowNewestFactory();
        if (now >= m_nextBubble) {
            m_nextBubble = now + kBubbleEvery;
            if (player.TakeBubbleOffer()) return;
        }
        if (player.SkipBuildWithAd()) return;
        if (now >= m_nextSpin && player.SpinWithAd()) m_nextSpin = now + kSpinEvery;
    }

private:
    DiamondUse m_diamonds;
    double m_lastCollect = 0.0;
    double m_nextBubble = kBubbleEvery;
    double m_nextSpin = 0.0;
};

// Opens the game four times a day (about 8:00, 12:30, 18:00 and 22:00, each a few minutes late or early)
// for five minutes: takes the offline offer for an ad, collects, buys, hires, claims and signs in.
class CasualPolicy final : public SimPolicy {
public:
    static constexpr std::array<double, 4> kSessionStarts{8.0 * 3600, 12.5 * 3600, 18.0 * 3600, 22.0 * 3600};
    static constexpr double kSessionLength = 300.0;
    static constexpr double kJitter = 900.0;  // up to a quarter of an hour either way

    CasualPolicy(uint64_t seed, DiamondUse diamonds) : m_seed(seed), m_diamonds(diamonds) {}

    std::string_view name() const override { return "casual"; }
    double AwayFor(double clockSeconds) const override {
        const int64_t day = static_cast<int64_t>(std::floor(clockSeconds / 86400.0));
        for (int64_t d = day - 1; d <= day + 1; ++d) {
            for (size_t i = 0; i < kSessionStarts.size(); ++i) {
                const double start = SessionStart(d, i);
                if (clockSeconds >= start && clockSeconds < start + kSessionLength) return 0.0;
                if (start > clockSeconds) return start - clockSeconds;
            }
        }
        return 3600.0;
    }
    void Decide(SimPlayer& player, double) override {
        player.TakeFreeUnlocks();
        player.SignIn();
        player.ClaimMissions();
        SpendDiamonds(player, m_diamonds);
        player.CollectAll();
        BuyWhatIsWorthIt(player);
        player.EnterPortal();
        player.FollowNewestFactory();
    }
    void OnReturn(SimPlayer& player) override { player.AnswerOfflineOffer(true); }

private:
    // A fixed start for each (day, session) from the seed, so a run is repeatable.
    double SessionStart(int64_t day, size_t index) const {
        uint64_t h = m_seed * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(day) * 0xbf58476d1ce4e5b9ULL +
                     static_cast<uint64_t>(index) * 0x94d049bb133111ebULL;
        h ^= h >> 31;
        h *= 0xd6e8feb86659fd93ULL;
        h ^= h >> 32;
        const double unit = static_cast<double>(h % 10000) / 10000.0;  // 0..1
        return static_cast<double>(day) * 86400.0 + kSessionStarts[index] + (unit * 2.0 - 1.0) * kJitter;
    }

    uint64_t m_seed;
    DiamondUse m_diamonds;
};

// Leaves the game running and never spends: takes what is free (the first floor) and collects once a
// minute.
class IdlePolicy final : public SimPolicy {
public:
    static constexpr double kCollectEvery = 60.0;

    std::string_view name() const override { return "idle"; }
    bool spends() const override { return false; }
    void Decide(SimPlayer& player, double now) override {
        player.TakeFreeUnlocks();
        if (now - m_lastCollect >= kCollectEvery) {
            player.CollectAll();
            m_lastCollect = now;
        }
    }

private:
    double m_lastCollect = 0.0;
};

}  // namespace

std::unique_ptr<SimPolicy> MakePolicy(std::string_view name, uint64_t seed, DiamondUse diamonds) {
    if (name == "active") return std::make_unique<ActivePolicy>(diamonds);
    if (name == "casual") return std::make_unique<CasualPolicy>(seed, diamonds);
    if (name == "idle") return std::make_unique<IdlePolicy>();
    return nullptr;
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names{"active", "casual", "idle"};
    return names;
}

}  // namespace app
