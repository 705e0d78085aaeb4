#pragma once

#include <cstdint>
#include <vector>

#include "game/refdata/RefEnums.h"

// What happened while the player was away, as the return measured it: the time away and how much of it
// counted, each factory's pool gain, the boosts that ran out and the floors whose build finished.
struct AwayReport {
    struct Share {
        int factoryID = 0;
        double amount = 0.0;
    };
    struct Build {
        int factoryID = 0;
        int position = 0;  // the floor's place in its factory, 1 at the bottom
    };

    int64_t awaySeconds = 0;     // since the stamp of the departure
    int64_t countedSeconds = 0;  // after the cap
    int64_t capSeconds = 0;      // the cap: the base plus what CEOs with away skills add
    int64_t ceoSeconds = 0;      // the CEOs' part of the cap
    std::vector<Share> shares;   // every factory whose pool grew, in factory order
    std::vector<BoostType> boostsEnded;
    std::vector<Build> buildsFinished;

    // The pools before the return pays into them, and the time figures. `departure` and `now` in seconds.
    static AwayReport Begin(int64_t departure, int64_t now, int64_t counted);
    // The pools' gains since Begin, and what ran out or finished between the departure and `now`.
    void Finish(int64_t departure, int64_t now);
    // What the pools received in all.
    double Total() const;
};
