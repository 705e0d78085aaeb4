/*
 * Turns a finished simulation result into text: a CSV time series, a JSON list of marks for the
 * plot's time axis, and a table of milestones for people to read. The writers read the same
 * SimResult and change nothing in it, so each can run alone. The samples feed the CSV and the
 * table's daily diamond rows, while the milestones feed the marks and the rest of the table.
 */
#include "app/sim/SimReport.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

// Rounds to whole seconds first, so a fraction carries upward: 59.6 gives 00:01:00. 93784 s splits
// into 1 day and 7384 s, which prints as 1d 02:03:04; below a day the day part is left out.
std::string DurationText(double seconds) {
    const auto total = static_cast<int64_t>(std::llround(seconds));
    const int64_t days = total / 86400;
    const int64_t rest = total % 86400;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60);
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

void WriteCsv(const SimResult& result, std::ostream& out) {
    out << "time,gold,diamonds,income,floors,levels,world,factory,boost_mul,boosts,speed_boost,auto_collect,"
           "ceos,in_game,diamonds_earned,diamonds_spent\n";
    for (const SimSample& s : result.samples) {
        // The values must stay in the order of the header's column names, since nothing else ties
        // the two together. Flags are written as 1 or 0 because fmt would print a bool as true or
        // false.
        out << fmt::format("{:.3f},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", s.time, s.gold,
                           s.diamonds, s.income, s.floors, s.levels, s.world, s.factory, s.boostMul, s.boosts,
                           s.speedBoost ? 1 : 0, s.autoCollect ? 1 : 0, s.ceos, s.inGame ? 1 : 0,
                           s.diamondsEarned, s.diamondsSpent);
    }
}

void WriteMarks(const SimResult& result, std::ostream& out) {
    nlohmann::json marks = nlohmann::json::array();
    const SimMilestones& m = result.milestones;
    if (m.firstUpgrade) marks.push_back({{"time", *m.firstUpgrade}, {"label", "first upgrade"}});
    // Time 0 means the factory was already open when the run began, so it gets no mark.
    for (const auto& [id, time] : m.factoryUnlocked) {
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
    auto row = [&out](const std::string& what, double time) {
        out << fmt::format("{:<30} {:>13}\n", what, DurationText(time));
    };
    if (m.firstUpgrade) {
        row("first upgrade", *m.firstUpgrade);
    } else {
        out << fmt::format("{:<30} {:>13}\n", "first upgrade", "not reached");
    }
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
    auto figure = [&out](const std::string& what, const std::string& value) {
        out << fmt::format("{:<30} {:>13}\n", what, value);
    };
    // The share is taken of play and away income together, 300 and 100 coins giving 25.0 %;
    // without income a dash avoids dividing by zero.
    const double income = m.playIncome + m.awayIncome;
    figure("income from time away",
           income > 0.0 ? fmt::format("{:.1f} %", 100.0 * m.awayIncome / income) : "-");
    figure("rewarded ads watched", fmt::format("{}", m.ads));
    if (m.inGame > 0.0) figure("ads per hour played", fmt::format("{:.1f}", m.ads / (m.inGame / 3600.0)));
    figure("sessions", fmt::format("{}", m.sessions));
    figure("sessions buying nothing", fmt::format("{}", m.emptySessions));
    figure("cold starts", fmt::format("{}", m.coldStarts));
    figure("largest multiplier", fmt::format("x{:g}", m.maxMultiplier));
    // Diamonds over time: each day's end.
    out << "day   diamonds earned    spent  unspent\n";
    // A day's row shows the last sample before its boundary, so a sample at exactly 86400 s
    // belongs to day 2. If the next sample comes at 260000 s, one row for day 1 is printed and
    // nextDay moves on to 345600; the days skipped get no row.
    double nextDay = 86400.0;
    const SimSample* last = nullptr;
    for (const SimSample& s : result.samples) {
        if (last && s.time >= nextDay) {
            out << fmt::format("{:>3} {:>16.0f} {:>8.0f} {:>8.0f}\n", static_cast<int>(nextDay / 86400.0),
                               last->diamondsEarned, last->diamondsSpent, last->diamonds);
            while (nextDay <= s.time)
                nextDay += 86400.0;
        }
        last = &s;
    }
    if (last)
        out << fmt::format("end {:>16.0f} {:>8.0f} {:>8.0f}\n", last->diamondsEarned, last->diamondsSpent,
                           last->diamonds);
    // Returns after four hours or more: what each paid, in hours of the income at the return.
    int shown = 0;
    for (const SimReturn& r : m.returns) {
        if (r.away < 4 * 3600.0 || r.income <= 0.0) continue;
        if (shown++ == 0) out << "return at        away      pools+ad offer (hours of income)\n";
        if (shown > 12) continue;
        // With 3600 coins in pools, 2 coins a second and 1800 s offered, PaidSeconds gives (3600 +
        // 2 × 1800 × 2) / 2 = 5400 s, printed as 1.50.
        out << fmt::format("{:>13} {:>9}  {:.2f}\n", DurationText(r.time), DurationText(r.away),
                           r.PaidSeconds() / 3600.0);
    }
}

}  // namespace app
