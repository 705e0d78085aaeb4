#include "app/sim/SimPolicy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/sim/SimPlayer.h"

namespace app {
namespace {

// Buying goes on while the best purchase is affordable; a bound keeps one decision short.
constexpr int kMaxPurchasesPerDecision = 200;
// Diamonds a player keeps back from the shop for the next CEO level or a skip.
constexpr double kDiamondReserve = 30.0;

// `patience`: a player about to leave does not save up for what it could only buy after it left.
void BuyWhatIsWorthIt(SimPlayer& player, double patience = std::numeric_limits<double>::infinity()) {
    for (int i = 0; i < kMaxPurchasesPerDecision && player.BuyBest(patience); ++i) {
    }
}

// Plays all the time: collects whenever its gold alone does not pay for the best purchase (and every half
// minute), buys the best-value floor, spends diamonds as a player would, claims missions, signs in, and
// watches at most `adsPerHour` rewarded ads in any hour: a building timer first, then the main window's
// bubble offer (once a minute), then the wheel (once every ten minutes). The upper bound of a real player.
class ActivePolicy final : public SimPolicy {
public:
    static constexpr double kCollectEvery = 30.0;
    static constexpr double kBubbleEvery = 60.0;  // the main window's offer interval
    static constexpr double kSpinEvery = 600.0;
    static constexpr double kPatience = 600.0;  // a building timer longer than this is worth diamonds

    ActivePolicy(DiamondUse diamonds, PolicyParams params) : m_diamonds(diamonds), m_params(params) {}

    std::string_view name() const override { return "active"; }
    void Begin(SimPlayer& player, double) override { player.SetAdsPerHour(m_params.adsPerHour); }
    void Decide(SimPlayer& player, double now, double) override {
        player.TakeFreeUnlocks();
        player.SignIn();
        player.ClaimMissions();
        if (m_diamonds == DiamondUse::ShopBoosts) {
            player.BuyShopBoosts();
        } else {
            player.SpendDiamonds(kPatience, kDiamondReserve);
        }
        const SimPlayer::Purchase best = player.BestPurchase();
        const double pool = player.PoolTotal();
        if (pool > 0.0 && (now - m_lastCollect >= kCollectEvery || (best.floor && !best.affordable))) {
            player.CollectAll();
            m_lastCollect = now;
        }
        BuyWhatIsWorthIt(player);
        player.EnterPortal();
        player.FollowNewestFactory();
        if (player.SkipBuildWithAd()) return;
        if (now >= m_nextBubble) {
            m_nextBubble = now + kBubbleEvery;
            if (player.TakeBubbleOffer()) return;
        }
        if (now >= m_nextSpin && player.SpinWithAd()) m_nextSpin = now + kSpinEvery;
    }

private:
    DiamondUse m_diamonds;
    PolicyParams m_params;
    double m_lastCollect = 0.0;
    double m_nextBubble = kBubbleEvery;
    double m_nextSpin = 0.0;
};

// What a player who comes and goes does in a session, and when its sessions are.
struct SessionHabits {
    std::string_view name;
    std::vector<double> starts;  // seconds after midnight of each day's sessions
    double length = 300.0;       // seconds in the game each time
    double jitter = 900.0;       // each start up to this many seconds early or late
    bool watchesAds = true;      // the offline offer, building timers, the wheel, the bubble offers
    bool spins = false;          // the wheel once a session, for an ad
    bool bubbles = false;        // the main window's bubble offers (once a minute)
    int adsPerHour = 0;          // 0: no limit of its own
};

// Comes for sessions at jittered times of day and is away between them; each session it answers the
// offline window (an ad when one is ready, 50 diamonds when it has them to spare, else closed), collects,
// buys what is worth it (leaving out what it could only afford after the session), spends diamonds as a
// player would, claims missions and signs in.
class SessionPolicy final : public SimPolicy {
public:
    SessionPolicy(SessionHabits habits, uint64_t seed) : m_habits(std::move(habits)), m_seed(seed) {}

    std::string_view name() const override { return m_habits.name; }
    // The install is a session of its own: a new player plays its first minutes at once.
    void Begin(SimPlayer& player, double clockSeconds) override {
        player.SetAdsPerHour(m_habits.adsPerHour);
        m_install = clockSeconds;
    }
    double AwayFor(double clockSeconds) const override {
        const auto [start, inSession] = Session(clockSeconds);
        return inSession ? 0.0 : start - clockSeconds;
    }
    void Decide(SimPlayer& player, double now, double clockSeconds) override {
        const auto [start, inSession] = Session(clockSeconds);
        const double left = inSession ? start + m_habits.length - clockSeconds : 0.0;
        // The offline window is on screen until answered; an ad may take a few seconds to load after a
        // start.
        if (m_offerOpenSince >= 0.0) {
            if (m_habits.watchesAds && !player.AdReady() && now - m_offerOpenSince < kAdPatience) return;
            m_offerOpenSince = -1.0;
            player.AnswerOfflineOffer(m_habits.watchesAds, kDiamondReserve * 2.0);
        }
        player.TakeFreeUnlocks();
        player.SignIn();
        player.ClaimMissions();
        player.SpendDiamonds(left, kDiamondReserve);
        player.CollectAll();
        BuyWhatIsWorthIt(player, left);
        player.EnterPortal();
        player.FollowNewestFactory();
        if (!m_habits.watchesAds) return;
        if (player.SkipBuildWithAd()) return;
        if (m_habits.bubbles && now >= m_nextBubble) {
            m_nextBubble = now + 60.0;
            if (player.TakeBubbleOffer()) return;
        }
        if (m_habits.spins && start != m_spunIn && player.SpinWithAd()) m_spunIn = start;
    }
    void OnReturn(SimPlayer& /*player*/, double now) override { m_offerOpenSince = now; }

private:
    // The start of the session the clock is in (true), or of the next one (false).
    std::pair<double, bool> Session(double clockSeconds) const {
        if (clockSeconds >= m_install && clockSeconds < m_install + m_habits.length) return {m_install, true};
        const int64_t day = static_cast<int64_t>(std::floor(clockSeconds / 86400.0));
        for (int64_t d = day - 1; d <= day + 1; ++d) {
            for (size_t i = 0; i < m_habits.starts.size(); ++i) {
                const double start = SessionStart(d, i);
                if (clockSeconds >= start && clockSeconds < start + m_habits.length) return {start, true};
                if (start > clockSeconds) return {start, false};
            }
        }
        return {clockSeconds + 3600.0, false};
    }
    // A fixed start for each (day, session) from the seed, so a run is repeatable.
    double SessionStart(int64_t day, size_t index) const {
        uint64_t h = m_seed * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(day) * 0xbf58476d1ce4e5b9ULL +
                     static_cast<uint64_t>(index) * 0x94d049bb133111ebULL;
        h ^= h >> 31;
        h *= 0xd6e8feb86659fd93ULL;
        h ^= h >> 32;
        const double unit = static_cast<double>(h % 10000) / 10000.0;  // 0..1
        return static_cast<double>(day) * 86400.0 + m_habits.starts[index] +
               (unit * 2.0 - 1.0) * m_habits.jitter;
    }

    SessionHabits m_habits;
    uint64_t m_seed;
    static constexpr double kAdPatience = 30.0;  // seconds the player waits for an ad to load

    double m_install = -1e18;
    double m_offerOpenSince = 0.0;  // the start's window counts too; < 0: none open  // a run that starts
                                    // inside a session answers the start's offer here
    double m_nextBubble = 0.0;
    double m_spunIn = -1.0;
};

constexpr double kHour = 3600.0;

// Four sessions a day of about 20 minutes (8:00, 12:30, 18:00, 22:00, each up to 20 minutes early or
// late), with every ad it is offered up to six an hour, the wheel once a session.
SessionHabits Engaged(PolicyParams params) {
    return {"engaged", {8.0 * kHour, 12.5 * kHour, 18.0 * kHour, 22.0 * kHour},
            1200.0,    1200.0,
            true,      true,
            true,      params.adsPerHour};
}

// Three sessions a day of about five minutes (8:00, 13:00, 20:30, each up to half an hour early or late);
// watches the ads it is offered (offline offer, building timers) but no bubble offers or wheel.
SessionHabits Casual() {
    return {"casual", {8.0 * kHour, 13.0 * kHour, 20.5 * kHour}, 300.0, 1800.0, true, false, false, 0};
}

// Opens the game once a day (about 19:00, up to an hour early or late) for two minutes: collects and
// buys what it can, watches no ads.
SessionHabits Idle() {
    return {"idle", {19.0 * kHour}, 120.0, 3600.0, false, false, false, 0};
}

}  // namespace

std::unique_ptr<SimPolicy> MakePolicy(std::string_view name, uint64_t seed, DiamondUse diamonds,
                                      PolicyParams params) {
    if (name == "active") return std::make_unique<ActivePolicy>(diamonds, params);
    if (name == "engaged") return std::make_unique<SessionPolicy>(Engaged(params), seed);
    if (name == "casual") return std::make_unique<SessionPolicy>(Casual(), seed);
    if (name == "idle") return std::make_unique<SessionPolicy>(Idle(), seed);
    return nullptr;
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names{"active", "engaged", "casual", "idle"};
    return names;
}

}  // namespace app
