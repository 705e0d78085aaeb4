/*
 * Turns a finished simulation result into text: a CSV time series, a JSON list of marks for a
 * plot, and a table of milestones for reading. The writers take the result as const and put
 * everything on the caller's stream, so they can run in any order and more than once. The table
 * sends its times through the shared duration formatter, while the CSV and JSON keep plain
 * seconds.
 */
#include "app/sim/SimReport.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

// Rounds to whole seconds before splitting, so a carry reaches the larger units: 59.6 becomes 60
// and prints as 00:01:00. For 93784 the day count is 1 and the rest 7384, which splits into 2 h, 3
// min and 4 s.
std::string DurationText(double seconds) {
    const auto total = static_cast<int64_t>(std::llround(seconds));
    const int64_t days = total / 86400;
    const int64_t rest = total % 86400;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60);
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

void WriteCsv(const SimResult& result, std::ostream& out) {
    // The column names and the arguments below are matched by position only; a new column has to
    // go into the header, the format string and the argument list at the same place.
    out << "time,gold,diamonds,income,floors,levels,world,factory,boost_mul,boosts,speed_boost,auto_collect,"
           "ceos,in_game\n";
    for (const SimSample& s : result.samples) {
        out << fmt::format("{:.3f},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", s.time, s.gold, s.diamonds,
                           s.income, s.floors, s.levels, s.world, s.factory, s.boostMul, s.boosts,
                           s.speedBoost ? 1 : 0, s.autoCollect ? 1 : 0, s.ceos, s.inGame ? 1 : 0);
    }
}

void WriteMarks(const SimResult& result, std::ostream& out) {
    // Starting from an explicit array makes a run without marks write an empty list instead of
    // null.
    nlohmann::json marks = nlohmann::json::array();
    const SimMilestones& m = result.milestones;
    if (m.firstUpgrade) marks.push_back({{"time", *m.firstUpgrade}, {"label", "first upgrade"}});
    for (const auto& [id, time] : m.factoryUnlocked) {
        // Time 0 means the factory was already open at the first observation, so there is no
        // moment in the run to mark.
        if (time > 0.0) marks.push_back({{"time", time}, {"label", fmt::format("factory {}", id)}});
    }
    for (const auto& [id, time] : m.worldEntered) {
        if (time > 0.0) marks.push_back({{"time", time}, {"label", fmt::format("world {}", id)}});
    }
    for (const auto& [id, time] : m.worldFinished)
        marks.push_back({{"time", time}, {"label", fmt::format("world {} done", id)}});
    out << nlohmann::json{{"marks", marks}}.dump(1) << '\n';
}

void PrintMilestones(const SimResult& result, std::ostream& out) {
    const SimMilestones& m = result.milestones;
    out << "milestone                         time\n";
    // The name is padded to 30 characters on the left and the time right-aligned in 13, which
    // keeps the times in one column.
    auto row = [&out](const std::string& what, double time) {
        out << fmt::format("{:<30} {:>13}\n", what, DurationText(time));
    };
    if (m.firstUpgrade) {
        row("first upgrade", *m.firstUpgrade);
    } else {
        out << fmt::format("{:<30} {:>13}\n", "first upgrade", "not reached");
    }
    // The maps are ordered by id, so rows follow ids and not the order of events. Ids that were
    // not reached have no row, unlike the first upgrade above.
    for (const auto& [id, time] : m.floorBuilt)
        row(fmt::format("floor {}", id), time);
    for (const auto& [id, time] : m.factoryUnlocked)
        row(fmt::format("factory {}", id), time);
    for (const auto& [id, time] : m.worldEntered)
        row(fmt::format("world {} entered", id), time);
    for (const auto& [id, time] : m.worldFinished)
        row(fmt::format("world {} finished", id), time);
    row("played", m.inGame);
    row("waiting, nothing affordable", m.waiting);
    row("longest such wait", m.longestWait);
}

}  // namespace app
