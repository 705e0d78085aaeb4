#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimRun.h"

namespace app {

// One pacing target: a figure measured on one player's run and the bounds it must keep.
//   first_upgrade, first_floor      time of the first upgrade / the first floor (hours)
//   longest_floor_gap               the longest time without a new floor in the first `within` (hours)
//   novelty_gap                     the longest play without a new floor or CEO in the first `within` of
//                                   play (hours)
//   world_finished                  when `world` was finished (hours)
//   game_finished                   when every world was finished (hours)
//   world_not_slower                worlds (after the first finished) that took no longer than the one
//                                   before (a count)
//   longest_wait                    the longest play with nothing affordable, first week (hours)
//   empty_sessions                  the share of sessions in which nothing was bought (0..1)
//   away_pay                        the least a return after at least `away` paid from `from` on, pools
//                                   plus the offline offer taken with an ad (hours of its income)
//   diamonds_excess                 the most diamonds held above the dearest shop item plus the last
//                                   day's diamond earnings, from `from` on (a count)
// An unreached time is later than the horizon: it passes a lower bound and fails an upper one.
struct PacingTarget {
    std::string policy;
    std::string metric;
    std::string text;  // what the target says, for the report
    int world = 0;
    double within = 0.0;        // seconds
    double from = 0.0;          // seconds
    double away = 0.0;          // seconds
    std::optional<double> min;  // seconds for times, the plain figure for counts and shares
    std::optional<double> max;
    double horizon = 0.0;  // seconds the run must cover to measure the figure
    bool IsTime() const;
};

struct PacingTargets {
    std::vector<PacingTarget> targets;
    std::vector<uint64_t> seeds{1};
};

// Reads the targets file (JSON: {"seeds": [...], "targets": [...]}, hours as numbers); nullopt with
// `error` when it cannot.
std::optional<PacingTargets> LoadPacingTargets(const std::filesystem::path& file, std::string& error);

// The measured figure of a target on a run (seconds for times); nullopt when it cannot be measured (a
// run too short, no qualifying return).
std::optional<double> Measure(const PacingTarget& target, const SimResult& result);

struct PacingCheckOptions {
    SimRunOptions run;  // the setup and step; policy, seed and span come from the targets
    // Only targets whose horizon is at most this many seconds (the short form); 0: all.
    double horizonCap = 0.0;
    std::vector<uint64_t> seeds;  // empty: the targets file's
    std::string onlyPolicy;       // empty: every policy
};

// Runs each policy that has targets once per seed, for its longest horizon, and prints every target with
// its measured value and PASS or FAIL, naming the metric, the seed and the figure. Returns true when all
// pass.
bool RunPacingCheck(const PacingTargets& targets, const PacingCheckOptions& options, std::ostream& out);

}  // namespace app
