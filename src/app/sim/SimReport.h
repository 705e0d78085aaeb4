#pragma once

#include <ostream>
#include <string>

#include "app/sim/SimRun.h"

namespace app {

// The time series as CSV, one row per sample, with a header line: the time in seconds to the millisecond,
// other numbers in their shortest exact form, so the same run writes the same bytes.
void WriteCsv(const SimResult& result, std::ostream& out);
// What the plot marks on its time axis, as JSON: the first upgrade, each factory and each world.
void WriteMarks(const SimResult& result, std::ostream& out);
// The milestones table: first upgrade, each floor, factory and world, and the waiting.
void PrintMilestones(const SimResult& result, std::ostream& out);
// "1d 02:03:04" style text of a span of seconds.
std::string DurationText(double seconds);

}  // namespace app
