/*
 * Turns large amounts into short label text. Amounts below the limit, or not finite, stay plain
 * numbers; larger ones either go to WithExponent or are divided by 1000 until they fit and get the
 * suffix for that number of divisions. The chosen notation decides between the two, and the
 * exponent form also takes over when the divisions run past the unit table.
 */
#include "game/foundation/AcNumMgr.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/UnitTable.h"

namespace {

double Limit(int unitCount) {
    // With a count of 4 the limit is 10000: 5000 stays plain, while 12300 is divided once and
    // shows 12.3 with a suffix.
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
    // Without a decimal point the zeros are part of the number: "100" would shrink to "1".
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

// The mantissa's decimals for three significant digits: 1.63, 16.3, 163.
int DecimalsFor(double mantissa) {
    return mantissa < 10.0 ? 2 : (mantissa < 100.0 ? 1 : 0);
}

}  // namespace

std::string_view AcNumMgr::NotationName(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Scientific:
            return "Scientific";
        case NumberNotation::Engineering:
            return "Engineering";
        case NumberNotation::Letters:
            break;
    }
    return "Letters";
}

std::string AcNumMgr::WithExponent(double num, bool engineering) {
    int exponent = static_cast<int>(std::floor(std::log10(num)));
    const int step = engineering ? 3 : 1;
    // Floor division, so that a power stays a multiple of the step.
    exponent -= ((exponent % step) + step) % step;
    // In steps of three, 1.63e13 has its exponent lowered from 13 to 12, which leaves a mantissa
    // of 16.3.
    double mantissa = num / std::pow(10.0, exponent);
    // log10 may land one off next to a power of ten.
    if (mantissa < 1.0) {
        exponent -= step;
        mantissa = num / std::pow(10.0, exponent);
    }
    const double limit = std::pow(10.0, step);
    std::string text;
    for (;;) {
        text.clear();
        NumberFormat::AppendFixed(text, mantissa, DecimalsFor(mantissa));
        // 9.996e12 rounds to "10.00": write it as 1e13 instead.
        const std::optional<double> shown = NumberFormat::ParseDouble(text);
        if (!shown || *shown < limit) break;
        mantissa /= limit;
        exponent += step;
    }
    // Trimmed before the exponent is added, or "1.5e10" would lose its last zero.
    TrimDecimals(text);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

std::string AcNumMgr::ACNum(double num, bool getFloat, int unitCount) const {
    const double limit = Limit(unitCount);
    if (!std::isfinite(num) || num < limit) {
        return getFloat ? NumberFormat::Fixed(num, 1) : NumberFormat::Whole(num);
    }
    if (m_notation != NumberNotation::Letters)
        return WithExponent(num, m_notation == NumberNotation::Engineering);
    // ScaleDown changes num in place, so the full amount is kept for the exponent form.
    const double whole = num;
    const int units = ScaleDown(num, limit);
    if (units >= UnitTable::Count()) return WithExponent(whole, false);
    int decimals = 2;
    // The first decimal is cut, not rounded, to make this choice: 163.07 shows as 163 instead of
    // 163.1.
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
    if (!std::isfinite(num)) return NumberFormat::Whole(num);
    const double limit = Limit(unitCount);
    if (num >= limit && m_notation != NumberNotation::Letters)
        return WithExponent(num, m_notation == NumberNotation::Engineering);
    const double whole = num;
    const int units = ScaleDown(num, limit);
    // The first test keeps undivided amounts out of WithExponent even with an empty table, since
    // zero or a negative number has no usable logarithm.
    if (units >= 1 && units >= UnitTable::Count()) return WithExponent(whole, false);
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
    // Infinity would never leave the loop below.
    if (!std::isfinite(num)) return std::string();
    int units = 0;
    // Exactly 1000 counts no division here, whereas ScaleDown counts one.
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
