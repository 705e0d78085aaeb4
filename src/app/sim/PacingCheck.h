#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimRun.h"

namespace app {

// One pacing target: a figure measured on one player's run and its limit.
struct PacingTarget {
    std::string policy;
    std::string metric;   // first_upgrade, first_floor, longest_floor_gap, world_finished, longest_wait
    std::string text;     // what the target says, for the report
    int world = 0;        // world_finished: which world
    double within = 0.0;  // longest_floor_gap: the span looked at, in seconds
    double maxSeconds = 0.0;
    double horizon = 0.0;  // seconds the run must cover to measure the figure
};

// Reads the targets file (JSON: {"targets": [...]}, hours as numbers); nullopt with `error` when it cannot.
std::optional<std::vector<PacingTarget>> LoadPacingTargets(const std::filesystem::path& file,
                                                           std::string& error);

// The measured figure of a target on a run; nullopt when the run never reached it.
std::optional<double> Measure(const PacingTarget& target, const SimResult& result);

struct PacingCheckOptions {
    SimRunOptions run;  // the setup, step and seed; policy and span come from the targets
    // Only targets whose horizon is at most this many seconds (the short form); 0: all.
    double horizonCap = 0.0;
};

// Runs each policy that has targets once, for its longest horizon, and prints every target with its
// measured value and PASS or FAIL. Returns true when all pass.
bool RunPacingCheck(const std::vector<PacingTarget>& targets, const PacingCheckOptions& options,
                    std::ostream& out);

}  // namespace app
