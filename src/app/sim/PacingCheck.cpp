/*
 * Judges simulated play against pacing targets read from a JSON file. LoadPacingTargets validates
 * the entries and converts hours to seconds; RunPacingCheck then runs one simulation per policy
 * and seed, shared by that policy's targets, and Measure reduces the run to one figure per target.
 * From loading to printing, time metrics are in seconds and the others in plain units, with
 * PacingTarget::IsTime deciding which. A metric needs a place in one of the two name lists to load
 * and a branch in Measure to give a figure.
 */
#include "app/sim/PacingCheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/sim/SimPolicy.h"
#include "app/sim/SimReport.h"
#include "engine/data/MemoryKeyValueStore.h"

namespace app {
namespace {

constexpr double kHour = 3600.0;

// Being in this list makes IsTime true, which selects the bound keys in hours, their scale and the
// duration format of the report together.
const std::vector<std::string>& TimeMetrics() {
    static const std::vector<std::string> names{"first_upgrade", "first_floor",    "longest_floor_gap",
                                                "novelty_gap",   "world_finished", "game_finished",
                                                "longest_wait",  "away_pay"};
    return names;
}

// Metrics compared without scaling. The loader refuses a name found in neither list.
const std::vector<std::string>& PlainMetrics() {
    static const std::vector<std::string> names{"world_not_slower", "empty_sessions", "diamonds_excess"};
    return names;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A missing key and a value of another type both give nullopt, so a caller that must tell them
// apart also asks contains(), as the loader does for bounds.
std::optional<double> Number(const nlohmann::json& item, const char* key) {
    if (!item.contains(key) || !item[key].is_number()) return std::nullopt;
    return item[key].get<double>();
}

// The share of empty sessions keeps three decimals, since 0.125 would print as 0 in the format
// used for counts.
std::string FigureText(const PacingTarget& t, double value) {
    if (t.IsTime()) return DurationText(value);
    if (t.metric == "empty_sessions") return fmt::format("{:.3f}", value);
    return fmt::format("{:.0f}", value);
}

// A count with min 2 and max 5 reads "at least 2, at most 5"; with a single bound only that half
// appears.
std::string BoundsText(const PacingTarget& t) {
    std::string text;
    if (t.min) text = "at least " + FigureText(t, *t.min);
    if (t.max) text += (text.empty() ? "" : ", ") + std::string("at most ") + FigureText(t, *t.max);
    return text;
}

}  // namespace

bool PacingTarget::IsTime() const {
    return Contains(TimeMetrics(), metric);
}

// Stops at the first bad entry and returns nothing, so the caller gets no partial list. An empty
// "targets" array is accepted and yields no targets.
std::optional<PacingTargets> LoadPacingTargets(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the pacing targets " + file.string();
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("targets") ||
        !json["targets"].is_array()) {
        error = file.string() + ": not a JSON object with a \"targets\" list";
        return std::nullopt;
    }
    PacingTargets result;
    if (json.contains("seeds")) {
        // The struct starts with seed 1; without clearing it, seed 1 would run in addition to the
        // seeds in the file.
        result.seeds.clear();
        if (!json["seeds"].is_array() || json["seeds"].empty()) {
            error = file.string() + ": \"seeds\" is a list of whole numbers";
            return std::nullopt;
        }
        for (const nlohmann::json& seed : json["seeds"]) {
            // A negative or fractional seed such as -1 or 1.5 is refused here, because
            // get<uint64_t> would convert it to some other number without complaint.
            if (!seed.is_number_unsigned()) {
                error = file.string() + ": \"seeds\" is a list of whole numbers";
                return std::nullopt;
            }
            result.seeds.push_back(seed.get<uint64_t>());
        }
    }
    for (const nlohmann::json& item : json["targets"]) {
        // Accepted targets are the only ones added and the first failure ends the load, so this is
        // the entry's position in the file, counted from 1.
        const size_t n = result.targets.size() + 1;
        // Sets the error and yields nullopt, so a check can report and leave in one return
        // statement.
        auto fail = [&](const std::string& why) {
            error = fmt::format("{}: target {}: {}", file.string(), n, why);
            return std::nullopt;
        };
        if (!item.is_object() || !item.contains("policy") || !item["policy"].is_string() ||
            !item.contains("metric") || !item["metric"].is_string() || !Number(item, "horizon_hours"))
            return fail("needs policy, metric and horizon_hours");
        PacingTarget t;
        t.policy = item["policy"].get<std::string>();
        t.metric = item["metric"].get<std::string>();
        t.text = item.value("text", t.metric);
        t.world = item.value("world", 0);
        // Hours become seconds here once: within_hours 24 is stored as 86400. An absent key leaves
        // 0.
        t.within = Number(item, "within_hours").value_or(0.0) * kHour;
        t.from = Number(item, "from_hours").value_or(0.0) * kHour;
        t.away = Number(item, "away_hours").value_or(0.0) * kHour;
        // The dereference relies on the check above having found a number under horizon_hours.
        t.horizon = *Number(item, "horizon_hours") * kHour;
        if (!Contains(PolicyNames(), t.policy)) return fail("no policy \"" + t.policy + "\"");
        if (!t.IsTime() && !Contains(PlainMetrics(), t.metric)) return fail("no metric \"" + t.metric + "\"");
        // Times are bounded in hours, counts and shares as they are; a bound of the other kind is a mistake
        // that would otherwise pass unnoticed.
        const char* minKey = t.IsTime() ? "min_hours" : "min";
        const char* maxKey = t.IsTime() ? "max_hours" : "max";
        for (const char* wrong : t.IsTime() ? std::vector<const char*>{"min", "max"}
                                            : std::vector<const char*>{"min_hours", "max_hours"}) {
            if (item.contains(wrong))
                return fail(fmt::format("\"{}\" is measured {}: use {} and {}", t.metric,
                                        t.IsTime() ? "in hours" : "as a plain figure", minKey, maxKey));
        }
        const double scale = t.IsTime() ? kHour : 1.0;
        if (auto v = Number(item, minKey)) t.min = *v * scale;
        if (auto v = Number(item, maxKey)) t.max = *v * scale;
        // Number gives nullopt for a bound written as a string, such as "3". Comparing the key's
        // presence with the result catches that; otherwise a target with one good bound would load
        // without the other.
        if (item.contains(minKey) != t.min.has_value() || item.contains(maxKey) != t.max.has_value())
            return fail("bounds are numbers");
        if (!t.min && !t.max) return fail(fmt::format("needs {} or {}", minKey, maxKey));
        if (t.min && t.max && *t.min > *t.max) return fail("the lower bound is above the upper one");
        if (!(t.horizon > 0.0)) return fail("the horizon must be above 0");
        if ((t.metric == "longest_floor_gap" || t.metric == "novelty_gap") && !(t.within > 0.0))
            return fail("a gap needs within_hours above 0");
        // 0 is also what a missing "world" key gives, so it cannot name the world to wait for.
        if (t.metric == "world_finished" && t.world == 0) return fail("world_finished needs a world");
        result.targets.push_back(t);
    }
    return result;
}

// Picks the figure by metric name. The run may be longer than this target's horizon, since targets
// of one policy share it, and a time reached after the horizon but within the run is reported as
// it is.
std::optional<double> Measure(const PacingTarget& target, const SimResult& result) {
    const SimMilestones& m = result.milestones;
    // A time not reached within the run reads as just after it.
    const double notReached = std::max(result.simulated, target.horizon) + 1.0;
    // A mark after the simulated end counts the same as no mark. With 3600 s simulated and a
    // horizon of 7200 s, both read as 7201.
    auto time = [&](std::optional<double> t) { return t && *t <= result.simulated ? *t : notReached; };
    const std::string& metric = target.metric;
    if (metric == "first_upgrade") return time(m.firstUpgrade);
    if (metric == "first_floor") {
        // The earliest time over the floors, whichever id it belongs to. With no floor built it
        // stays empty and reads as not reached.
        std::optional<double> first;
        for (const auto& [id, t] : m.floorBuilt)
            first = std::min(first.value_or(t), t);
        return time(first);
    }
    if (metric == "longest_floor_gap") return m.LongestFloorGap(target.within, result.simulated);
    if (metric == "novelty_gap") return m.LongestNoveltyGap(target.within);
    if (metric == "world_finished") {
        auto found = m.worldFinished.find(target.world);
        return time(found == m.worldFinished.end() ? std::nullopt : std::optional<double>(found->second));
    }
    if (metric == "game_finished") {
        // The worlds entered must be finished too, so the counts and the last ids of both maps are
        // compared. The empty test comes first because rbegin() of an empty map must not be
        // dereferenced.
        if (m.worldFinished.empty() || m.worldFinished.size() < m.worldEntered.size() ||
            m.worldFinished.rbegin()->first != m.worldEntered.rbegin()->first)
            return notReached;
        // Finished only when the last world of the game is (the run entered every world it has).
        return m.worldFinished.size() >= 5 ? time(m.worldFinished.rbegin()->second) : notReached;
    }
    if (metric == "world_not_slower") {
        // Compares each world's own duration with that of the world before it. Durations of 10, 15
        // and 12 hours give a count of 1, and an equal duration counts as well. The start value of
        // -1 means there is no predecessor, so the first finished world is not counted.
        double previous = -1.0;
        int count = 0;
        for (const auto& [id, finished] : m.worldFinished) {
            auto entered = m.worldEntered.find(id);
            // A world without an entry time is taken as entered at 0, the start of the run.
            const double took = finished - (entered == m.worldEntered.end() ? 0.0 : entered->second);
            if (previous >= 0.0 && took <= previous) ++count;
            previous = took;
        }
        return count;
    }
    if (metric == "longest_wait") return m.longestWaitFirstWeek;
    if (metric == "empty_sessions") {
        // Without sessions the share would be 0 divided by 0, so the target is reported as not
        // measured.
        if (m.sessions == 0) return std::nullopt;
        return static_cast<double>(m.emptySessions) / m.sessions;
    }
    if (metric == "away_pay") {
        // The worst qualifying return decides: of two that paid 5400 and 7200 seconds of income,
        // the figure is 5400. Returns without income are skipped because their pay cannot be
        // expressed in seconds of it.
        std::optional<double> least;
        for (const SimReturn& r : m.returns) {
            if (r.time < target.from || r.away < target.away || r.income <= 0.0) continue;
            least = std::min(least.value_or(r.PaidSeconds()), r.PaidSeconds());
        }
        return least;
    }
    if (metric == "diamonds_excess") {
        const double dearest = m.dearestShopItem;
        double most = -std::numeric_limits<double>::infinity();
        std::deque<const SimSample*> day;  // the samples of the last 24 hours
        for (const SimSample& s : result.samples) {
            day.push_back(&s);
            // Relies on samples in time order. The current sample is already in the window and is
            // not older than its own limit, so the loop stops before the deque is empty.
            while (day.front()->time < s.time - 86400.0)
                day.pop_front();
            // Tested after the window is updated, so that earlier samples still supply the day of
            // earnings behind the first one judged.
            if (s.time < target.from) continue;
            const double dayEarnings = s.diamondsEarned - day.front()->diamondsEarned;
            // Holding 500 with a dearest item of 300 and 120 earned within the window gives an
            // excess of 80.
            most = std::max(most, s.diamonds - dearest - dayEarnings);
        }
        // Still the start value when no sample lies at or after `from`.
        if (most == -std::numeric_limits<double>::infinity()) return std::nullopt;
        // Holding less than the allowance reads as 0, not as a negative excess.
        return std::max(0.0, most);
    }
    return std::nullopt;
}

bool RunPacingCheck(const PacingTargets& targets, const PacingCheckOptions& options, std::ostream& out) {
    // The cap leaves out targets with a longer horizon instead of shortening them. Both passes
    // below must use this same filter, or a target could be judged on a run too short for it.
    auto counts = [&](const PacingTarget& t) {
        if (options.horizonCap > 0.0 && t.horizon > options.horizonCap) return false;
        return options.onlyPolicy.empty() || options.onlyPolicy == t.policy;
    };
    // Each policy runs once per seed, long enough for its longest target.
    std::map<std::string, double> spans;
    for (const PacingTarget& t : targets.targets) {
        // A new policy starts at 0 in the map, so horizons of 24 and 72 hours end as one run of 72
        // hours.
        if (counts(t)) spans[t.policy] = std::max(spans[t.policy], t.horizon);
    }
    const std::vector<uint64_t>& seeds = options.seeds.empty() ? targets.seeds : options.seeds;
    // Goes false when a simulation itself fails. The targets of such a run enter neither count
    // below, so the return value has to look at this flag as well as at `failed`.
    bool ok = true;
    int failed = 0;
    int checked = 0;
    for (const auto& [policy, span] : spans) {
        for (uint64_t seed : seeds) {
            SimRunOptions run = options.run;
            run.policy = policy;
            run.seconds = span;
            run.setup.seed = seed;
            // Made anew for each run, so nothing saved under one seed or policy reaches the next.
            engine::MemoryKeyValueStore store;
            const SimResult result = RunSimulation(run, store);
            if (!result.ok) {
                out << fmt::format("check: the {} run with seed {} failed: {}\n", policy, seed, result.error);
                ok = false;
                continue;
            }
            out << fmt::format("check: {} seed {} played {} in {:.1f} s\n", policy, seed,
                               DurationText(result.simulated), result.wallSeconds);
            for (const PacingTarget& t : targets.targets) {
                if (!counts(t) || t.policy != policy) continue;
                ++checked;
                const std::optional<double> value = Measure(t, result);
                // Bounds are inclusive, and a figure that could not be measured fails whichever
                // bounds are set.
                const bool pass = value && (!t.min || *value >= *t.min) && (!t.max || *value <= *t.max);
                failed += pass ? 0 : 1;
                out << fmt::format("{}  {:<7} seed {:<3} {:<18} {:<56} {:>13}  ({})\n",
                                   pass ? "PASS" : "FAIL", policy, seed, t.metric, t.text,
                                   value ? FigureText(t, *value) : "not measured", BoundsText(t));
            }
        }
    }
    out << fmt::format("check: {} of {} targets met\n", checked - failed, checked);
    return ok && failed == 0;
}

}  // namespace app
