/*
 * Turns large amounts into short texts by dividing by 1000 until the value drops below a limit,
 * then appending the suffix for the number of divisions. ACNum and ACNumToRound share that scaling
 * and differ in how they print the mantissa, while GetNumToUnit counts with its own loop and
 * returns just the suffix. Suffixes come from UnitTable through AppendUnit.
 */
#include "game/foundation/AcNumMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/UnitTable.h"

namespace {

double Limit(int unitCount) {
    return unitCount == 3 ? 1000.0 : std::pow(10.0, unitCount);
}

// Divides by 1000 while the value is at least `limit`; returns the number of divisions.
// The callers rule out infinities, which would never get smaller.
int ScaleDown(double& num, double limit) {
    int units = 0;
    while (num >= limit) {
        num /= 1000.0;
        ++units;
    }
    return units;
}

// 1.50 -> 1.5, 2.00 -> 2, 100.0 -> 100.
void TrimDecimals(std::string& text) {
    // A text without a point must stop here, or "100" would be stripped to "1".
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

std::string AcNumMgr::ACNum(double num, bool getFloat, int unitCount) const {
    const double limit = Limit(unitCount);
    // Negative amounts also end here, since they lie below the limit, and so are printed unscaled
    // whatever their size.
    if (!std::isfinite(num) || num < limit) {
        return getFloat ? NumberFormat::Fixed(num, 1) : NumberFormat::Whole(num);
    }
    const int units = ScaleDown(num, limit);
    int decimals = 2;
    // From 100 up one decimal at most is shown, and only if the first one isn't zero: 123.47
    // becomes "123.5", 123.04 becomes "123".
    if (num >= 100.0) {
        const int firstDecimal = static_cast<int>((num - std::trunc(num)) * 10.0);
        decimals = firstDecimal >= 1 ? 1 : 0;
    }
    std::string text;
    NumberFormat::AppendFixed(text, num, decimals);
    if (decimals > 0) TrimDecimals(text);
    AppendUnit(text, units);
    return text;
}

std::string AcNumMgr::ACNumToRound(double num, int unitCount) const {
    // Infinity divided by 1000 stays infinity, so ScaleDown would never return.
    if (!std::isfinite(num)) return NumberFormat::Whole(num);
    const int units = ScaleDown(num, Limit(unitCount));
    std::string text = NumberFormat::Whole(num);
    AppendUnit(text, units);
    return text;
}

std::string AcNumMgr::GetUnit(int Units) const {
    std::string text;
    AppendUnit(text, Units);
    return text;
}

std::string AcNumMgr::GetNumToUnit(double num) const {
    if (!std::isfinite(num)) return std::string();
    int units = 0;
    // The comparison is strict, so exactly 1000 yields no suffix here, whereas ACNum already
    // scales it to 1 with the first suffix.
    while (num > 1000.0) {
        num /= 1000.0;
        ++units;
    }
    return GetUnit(units);
}

void AcNumMgr::AppendUnit(std::string& text, int units) {
    if (units < 1 || units >= UnitTable::Count()) return;
    if (const std::string* part = UnitTable::Part(units - 1)) {
        text += *part;
    } else {
        engine::Log::Error("error RefUnits key:{}", units - 1);
    }
}
