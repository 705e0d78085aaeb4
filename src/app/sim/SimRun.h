#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimGame.h"
#include "app/sim/SimPolicy.h"

namespace app {

// One row of the time series.
struct SimSample {
    double time = 0.0;  // simulated seconds since the start
    double gold = 0.0;
    double diamonds = 0.0;
    double income = 0.0;  // coins per second of every factory
    int floors = 0;       // floors built (level 1 or more), all worlds
    int levels = 0;       // the sum of every floor's level
    int world = 0;
    int factory = 0;
    float boostMul = 1.0f;  // the running boost items' total multiplier
    int boosts = 0;         // boost kinds running
    bool speedBoost = false;
    bool autoCollect = false;
    int ceos = 0;  // CEOs hired
    bool inGame = true;
    double diamondsEarned = 0.0;  // since the start
    double diamondsSpent = 0.0;   // since the start
};

// One return from an absence.
struct SimReturn {
    double time = 0.0;     // simulated seconds at the return
    double away = 0.0;     // seconds away
    double income = 0.0;   // coins per second at the return
    double pools = 0.0;    // what the return paid into the pools
    double offered = 0.0;  // seconds of income the offline window offered (0: no window)
    // The pools' share plus the offer taken with an ad, in seconds of the income at the return.
    double PaidSeconds() const { return income > 0.0 ? (pools + 2.0 * offered * income) / income : 0.0; }
};

// When things first happened, in simulated seconds.
struct SimMilestones {
    std::optional<double> firstUpgrade;     // the first level bought beyond level 1
    std::map<int, double> floorBuilt;       // floor id → the time it reached level 1
    std::map<int, double> factoryUnlocked;  // factory id → the time its first floor reached level 1
    std::map<int, double> worldEntered;     // world id → the time play moved there (the first at 0)
    std::map<int, double> worldFinished;    // world id → every floor of the world built
    double waiting = 0.0;                   // seconds of play with nothing affordable
    double longestWait = 0.0;               // the longest such stretch (play time)
    double longestWaitFirstWeek = 0.0;      // the same, for stretches that began in the first week
    double inGame = 0.0;                    // seconds played
    std::vector<double> novelty;            // play time (seconds) of every new floor and CEO hired
    int sessions = 0;                       // returns followed by play
    int emptySessions = 0;                  // ... in which nothing was bought
    std::vector<SimReturn> returns;
    double playIncome = 0.0;  // coins earned while in the game
    double awayIncome = 0.0;  // coins paid for time away (pools' share and the offline window)
    int ads = 0;              // rewarded ads watched
    int coldStarts = 0;
    double dearestShopItem = 0.0;  // the dearest diamond price in the shop
    double maxMultiplier = 1.0;    // the largest running income multiplier (boost items × speed boost)

    // The longest time without a new floor within the first `horizon` seconds (counting from 0 and up to
    // `horizon`); nullopt when the run is shorter.
    std::optional<double> LongestFloorGap(double horizon, double runLength) const;
    // The longest play time without something new (a floor or a CEO) within the first `horizon` seconds
    // of play; nullopt when the player played less.
    std::optional<double> LongestNoveltyGap(double horizon) const;
};

struct SimRunOptions {
    SimSetup setup;
    std::string policy = "active";
    DiamondUse diamonds = DiamondUse::Player;
    PolicyParams params;
    double seconds = 3600.0;
    // 20 frames a second: production, belts and timers land within a frame of where 60 frames a second put
    // them (an hour's gold within 1 %), at three times the speed.
    float dt = 0.05f;
    double decideEvery = 1.0;   // seconds between two of the player's decisions
    double sampleEvery = 60.0;  // seconds between two rows of the time series
};

struct SimResult {
    bool ok = false;
    std::string error;
    std::vector<SimSample> samples;
    SimMilestones milestones;
    double simulated = 0.0;  // seconds
    double wallSeconds = 0.0;
};

// Plays the game with the chosen player for the span, from the save in `store` (empty: a new game).
SimResult RunSimulation(const SimRunOptions& options, engine::MemoryKeyValueStore& store);

// The state of the running game as a row of the time series.
SimSample TakeSample(double time, bool inGame);

}  // namespace app
