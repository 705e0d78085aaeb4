/*
 * Judges simulated play against a list of time limits. Targets are read from JSON and validated in
 * full before anything runs, with hours turned into seconds. RunPacingCheck then simulates each
 * policy once for the longest horizon it needs, and Measure reads every target's figure from that
 * shared result. Because a run may be longer than a given target asks for, Measure cuts some
 * figures off at the target's own horizon.
 */
#include "app/sim/PacingCheck.h"

#include <algorithm>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/sim/SimPolicy.h"
#include "app/sim/SimReport.h"

namespace app {

std::optional<std::vector<PacingTarget>> LoadPacingTargets(const std::filesystem::path& file,
                                                           std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the pacing targets " + file.string();
        return std::nullopt;
    }
    // The false argument turns parse exceptions off; broken text comes back as a discarded value.
    // contains is false for anything but an object, so a bare list is refused as well.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("targets") || !json["targets"].is_array()) {
        error = file.string() + ": not a JSON object with a \"targets\" list";
        return std::nullopt;
    }
    static const std::vector<std::string> metrics{"first_upgrade", "first_floor", "longest_floor_gap",
                                                  "world_finished", "longest_wait"};
    std::vector<PacingTarget> targets;
    for (const nlohmann::json& item : json["targets"]) {
        PacingTarget t;
        // Counts from 1 for the messages. It matches the place in the file because an item is
        // either added or ends the load.
        const size_t n = targets.size() + 1;
        if (!item.is_object() || !item.contains("policy") || !item.contains("metric") ||
            !item.contains("max_hours") || !item.contains("horizon_hours") ||
            !item["max_hours"].is_number() || !item["horizon_hours"].is_number()) {
            error = fmt::format("{}: target {} needs policy, metric, max_hours and horizon_hours",
                                file.string(), n);
            return std::nullopt;
        }
        t.policy = item["policy"].get<std::string>();
        t.metric = item["metric"].get<std::string>();
        t.text = item.value("text", t.metric);
        t.world = item.value("world", 0);
        // Everything after loading is in seconds: 0.5 hours becomes 1800.
        t.within = item.value("within_hours", 0.0) * 3600.0;
        t.maxSeconds = item["max_hours"].get<double>() * 3600.0;
        t.horizon = item["horizon_hours"].get<double>() * 3600.0;
        const auto& names = PolicyNames();
        if (std::find(names.begin(), names.end(), t.policy) == names.end()) {
            error = fmt::format("{}: target {}: no policy \"{}\"", file.string(), n, t.policy);
            return std::nullopt;
        }
        if (std::find(metrics.begin(), metrics.end(), t.metric) == metrics.end()) {
            error = fmt::format("{}: target {}: no metric \"{}\"", file.string(), n, t.metric);
            return std::nullopt;
        }
        // Only the floor gap reads within, so the other metrics may leave it at 0.
        if (!(t.horizon > 0.0) || (t.metric == "longest_floor_gap" && !(t.within > 0.0))) {
            error = fmt::format("{}: target {}: the horizon (and a gap's within_hours) must be above 0",
                                file.string(), n);
            return std::nullopt;
        }
        targets.push_back(t);
    }
    return targets;
}

std::optional<double> Measure(const PacingTarget& target, const SimResult& result) {
    const SimMilestones& m = result.milestones;
    // A time past the target's horizon counts as not reached. If two targets of 24 and 168 hours
    // share one 168-hour run, an event at hour 30 counts for the second but not the first;
    // otherwise the result would depend on which other targets are in the file.
    auto within = [&](std::optional<double> time) -> std::optional<double> {
        if (time && *time <= target.horizon) return time;
        return std::nullopt;
    };
    if (target.metric == "first_upgrade") return within(m.firstUpgrade);
    if (target.metric == "first_floor") {
        if (m.floorBuilt.empty()) return std::nullopt;
        // The entries carry an id and a time, and the lowest id need not be the earliest floor, so
        // all times are compared.
        double first = m.floorBuilt.begin()->second;
        for (const auto& [id, time] : m.floorBuilt)
            first = std::min(first, time);
        return within(first);
    }
    // This is a length of time and not a moment in the run, so it is not held against the horizon;
    // the span to look at is passed in instead.
    if (target.metric == "longest_floor_gap") return m.LongestFloorGap(target.within, result.simulated);
    if (target.metric == "world_finished") {
        auto found = m.worldFinished.find(target.world);
        return within(found == m.worldFinished.end() ? std::nullopt : std::optional<double>(found->second));
    }
    if (target.metric == "longest_wait") return m.longestWaitFirstWeek;
    return std::nullopt;
}

bool RunPacingCheck(const std::vector<PacingTarget>& targets, const PacingCheckOptions& options,
                    std::ostream& out) {
    // Each policy runs once, long enough for its longest target.
    std::map<std::string, double> spans;
    for (const PacingTarget& t : targets) {
        // The second loop must skip by the same test, so that a target left out of the spans is
        // not judged on a run made for a shorter one.
        if (options.horizonCap > 0.0 && t.horizon > options.horizonCap) continue;
        // A policy seen for the first time starts at 0, so its first horizon wins the comparison.
        spans[t.policy] = std::max(spans[t.policy], t.horizon);
    }
    std::map<std::string, SimResult> runs;
    bool ok = true;
    for (const auto& [policy, span] : spans) {
        SimRunOptions run = options.run;
        run.policy = policy;
        run.seconds = span;
        // A new store for each policy keeps one player's progress out of the next run.
        engine::MemoryKeyValueStore store;
        SimResult result = RunSimulation(run, store);
        if (!result.ok) {
            out << fmt::format("check: the {} run failed: {}\n", policy, result.error);
            ok = false;
            continue;
        }
        out << fmt::format("check: {} played {} in {:.1f} s\n", policy, DurationText(result.simulated),
                           result.wallSeconds);
        runs.emplace(policy, std::move(result));
    }
    int failed = 0;
    int checked = 0;
    for (const PacingTarget& t : targets) {
        if (options.horizonCap > 0.0 && t.horizon > options.horizonCap) continue;
        auto run = runs.find(t.policy);
        // The policy's run failed. Its targets are neither printed nor counted, but ok is already
        // false, so the check as a whole still fails.
        if (run == runs.end()) continue;
        ++checked;
        const std::optional<double> value = Measure(t, run->second);
        // A figure that was never reached fails; one exactly at the limit passes.
        const bool pass = value && *value <= t.maxSeconds;
        failed += pass ? 0 : 1;
        out << fmt::format("{}  {:<7} {:<58} {:>13}  (at most {})\n", pass ? "PASS" : "FAIL", t.policy,
                           t.text, value ? DurationText(*value) : "not reached", DurationText(t.maxSeconds));
    }
    out << fmt::format("check: {} of {} targets met\n", checked - failed, checked);
    return ok && failed == 0;
}

}  // namespace app
