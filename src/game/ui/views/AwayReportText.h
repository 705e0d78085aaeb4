#pragma once

#include <cstdint>
#include <string>

struct AwayReport;

// The away report as the "Welcome Back!" window writes it, one line per fact.
namespace AwayReportText {

// "45s", "12m 05s", "3h 12m", "2d 4h".
std::string Duration(int64_t seconds);
// The time away and how much counted (with the cap and the CEOs' part in it when the cap cut it short),
// each factory's share, the boosts that ran out and the floors whose build finished.
std::string Lines(const AwayReport& report);

}  // namespace AwayReportText
